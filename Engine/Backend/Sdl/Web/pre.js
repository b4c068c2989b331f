// Runs before the player starts: mounts the data folder (saves, settings) on the browser's IndexedDB and
// reads what an earlier visit stored there, then wires the page's text field to the player.
var Module = typeof Module !== 'undefined' ? Module : {};
Module['galgamePage'] = Module['galgamePage'] || {};
(function(page) {
  page.dataFolder = '/galgame-data';
  page.persisted = 0;
  Module['preRun'] = [].concat(Module['preRun'] || [], [function() {
    FS.mkdir(page.dataFolder);
    FS.mount(IDBFS, {}, page.dataFolder);
    page.dataMounted = true;
    addRunDependency('galgame-data');
    FS.syncfs(true, function(error) {
      if (error) err('galgame: the saves stored in this browser could not be read: ' + error);
      removeRunDependency('galgame-data');
    });
  }]);

  // What the screen holds (JSON), for scripts on the page and the browser test; null until the game runs.
  Module['galgameSnapshot'] = function() {
    if (!runtimeInitialized) return null;
    return JSON.parse(UTF8ToString(Module['_galgame_snapshot']()));
  };

  // The engine's names of the editing keys a text field uses, by the browser's key names.
  var editingKeys = {
    Backspace: 'Backspace', Delete: 'Delete', ArrowLeft: 'Left', ArrowRight: 'Right', Home: 'Home',
    End: 'End', Enter: 'Return', Escape: 'Escape', Tab: 'Tab'
  };

  function callWithText(name, text) {
    Module['ccall'](name, null, ['string'], [text]);
  }

  // The hidden field the browser's input method types into while a game field has focus: compositions
  // show in the game as they are typed, committed text and editing keys go to the game field.
  page.attachTextField = function(field, canvas) {
    var composing = false;
    function takeCommitted() {
      if (field.value !== '') callWithText('galgame_text_input', field.value);
      field.value = '';
    }
    field.addEventListener('compositionstart', function() { composing = true; });
    field.addEventListener('compositionupdate', function(event) {
      callWithText('galgame_text_composition', event.data || '');
    });
    field.addEventListener('compositionend', function() {
      composing = false;
      callWithText('galgame_text_composition', '');
      takeCommitted();
    });
    field.addEventListener('input', function(event) {
      if (!composing && !event.isComposing) takeCommitted();
    });
    ['keydown', 'keyup'].forEach(function(type) {
      field.addEventListener(type, function(event) {
        var name = editingKeys[event.key];
        if (!name || composing || event.isComposing) return;
        event.preventDefault();
        Module['ccall']('galgame_text_key', null, ['string', 'number'], [name, type === 'keydown' ? 1 : 0]);
      });
    });
    // A click on the canvas would take focus from the field while the game still types into it.
    canvas.addEventListener('mousedown', function(event) {
      if (page.textInputActive) event.preventDefault();
      else canvas.focus({preventScroll: true});
    });
    page.setTextInput = function(active, x, y, width, height) {
      page.textInputActive = active;
      if (active) {
        var box = canvas.getBoundingClientRect();
        var scale = box.width / (canvas.width / (window.devicePixelRatio || 1) || box.width);
        field.style.left = (box.left + x * scale) + 'px';
        field.style.top = (box.top + (y + height) * scale) + 'px';
        field.style.width = Math.max(width * scale, 1) + 'px';
        field.focus({preventScroll: true});
      } else {
        field.value = '';
        canvas.focus({preventScroll: true});
      }
    };
  };
})(Module['galgamePage']);
