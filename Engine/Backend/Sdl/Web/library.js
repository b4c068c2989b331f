// The page's functions the player calls (linked with --js-library).
mergeInto(LibraryManager.library, {
  // Writes the data folder (an IndexedDB-backed mount, see pre.js) to the browser's storage, so a closed
  // tab loses no save. A write asked for while one runs follows it, so the newest files always arrive.
  // SDL's sound needs autoResumeAudioContext and dynCall kept: it resumes the page's audio on first input.
  galgame_page_persist_data__deps: ['$FS', '$IDBFS', '$autoResumeAudioContext', '$dynCall'],
  galgame_page_persist_data: function() {
    var page = Module['galgamePage'];
    if (!page || !page.dataMounted) return;
    if (page.persisting) {
      page.persistAgain = true;
      return;
    }
    page.persisting = true;
    FS.syncfs(false, function(error) {
      page.persisting = false;
      if (error) err('galgame: the saves could not be written to the browser\'s storage: ' + error);
      else page.persisted += 1;
      if (page.persistAgain) {
        page.persistAgain = false;
        _galgame_page_persist_data();
      }
    });
  },

  // Focuses the page's text field over the game's (window points) while a field takes typing, else the
  // canvas, which takes the keys.
  galgame_page_set_text_input: function(active, x, y, width, height) {
    var page = Module['galgamePage'];
    if (page && page.setTextInput) page.setTextInput(active !== 0, x, y, width, height);
  },
});
