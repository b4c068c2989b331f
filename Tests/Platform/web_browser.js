// Plays the packaged web build in headless Chromium as a player would: real pointer clicks, keys and the
// browser's own input-method events on the page, served from 127.0.0.1. It reads what the screen holds from
// the page (Module.galgameSnapshot(), the headless driver's snapshot of the live game).
//   node web_browser.js URL CHROMIUM SCREENSHOT_FOLDER
// Exits 1 with the reason when a step fails or the page logs an error.
const {launchChromium} = require('./chromium.js');
const [url, chromium, shots] = process.argv.slice(2);

const errors = [];
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function fail(why) {
  throw new Error(why);
}

async function snapshot(page) {
  const shot = await page.evaluate(() => (window.Module && Module.galgameSnapshot ? Module.galgameSnapshot() : null));
  for (const node of (shot && shot.nodes) || []) {
    if (node.text && node.text.includes("\ufffd")) errors.push(`broken text in ${node.path}: ${JSON.stringify(node.text)} ${shot.overlay} ${shot.time} ${[...node.text].map(c => c.charCodeAt(0).toString(16)).join(" ")}`);
  }
  return shot;
}

// Waits until `test(snapshot)` gives something, pressing `step` (if any) between looks.
async function waitFor(page, what, test, {seconds = 20, step = null} = {}) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    let shot = null;
    try {
      shot = await snapshot(page);
    } catch (error) {
      shot = null;  // the page is still starting
    }
    const found = shot && test(shot);
    if (found) return found;
    if (step && shot) await step(shot);
    await sleep(step ? 150 : 100);
  }
  await page.screenshot({path: `${shots}/web_failed.png`}).catch(() => {});
  const last = await snapshot(page).catch((error) => {
    console.error(`the page's snapshot failed: ${error.message}`);
    return null;
  });
  const texts = last ? last.nodes.filter((n) => n.text).map((n) => `${n.path}=${n.text}`).join(' | ') : 'none';
  fail(`timed out waiting for ${what}; the screen shows: ${texts}`);
}

const byPath = (name) => (shot) =>
  shot.nodes.find((n) => (n.path === name || n.path.endsWith('/' + name)) && (n.interactable !== false));
const byText = (text) => (shot) => shot.nodes.find((n) => n.text && n.text.includes(text));

// The page point at the centre of a node's rect (canvas units from the bottom-left, letterboxed).
async function pagePoint(page, node) {
  const view = await page.evaluate(() => ({width: window.innerWidth, height: window.innerHeight}));
  const canvas = {width: 1920, height: 1080};
  const scale = Math.min(view.width / canvas.width, view.height / canvas.height);
  const left = (view.width - canvas.width * scale) / 2;
  const top = (view.height - canvas.height * scale) / 2;
  const [x, y, w, h] = node.rect;
  return {x: left + (x + w / 2) * scale, y: top + (canvas.height - (y + h / 2)) * scale};
}

async function click(page, node) {
  const point = await pagePoint(page, node);
  await page.mouse.click(point.x, point.y);
}

async function clickWhenShown(page, what, test, options) {
  const node = await waitFor(page, what, test, options);
  await click(page, node);
  return node;
}

// Reads on (clicks the dialogue box) until `test` finds something.
async function readUntil(page, what, test, seconds = 60) {
  return waitFor(page, what, test, {
    seconds,
    step: async (shot) => {
      const box = byPath('AdvanceButton')(shot);
      if (box) await click(page, box);
    },
  });
}

// Reads on to `test`'s node and clicks it until it goes (a click as it fades in is not taken yet).
async function readUntilAndChoose(page, what, test) {
  const node = await readUntil(page, what, test);
  await click(page, node);
  await waitFor(page, `${what} to be taken`, (shot) => !test(shot), {
    seconds: 10,
    step: async (shot) => {
      const still = test(shot);
      if (still) await click(page, still);
    },
  });
}

// Pixel statistics of a screenshot, counted in the page: distinct colours and bright pixels.
async function pixelStatistics(page, file) {
  const png = await page.screenshot({path: file, encoding: 'base64'});
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const colours = new Set();
    let bright = 0;
    for (let i = 0; i < pixels.length; i += 4) {
      colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
      if (pixels[i] + pixels[i + 1] + pixels[i + 2] > 600) bright += 1;
    }
    return {colours: colours.size, bright};
  }, png);
}

async function audioState(page) {
  return page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
}

async function persistedCount(page) {
  return page.evaluate(() => Module.galgamePage.persisted);
}

// Waits until `file` is in the data folder and the page has written the folder to the browser's storage
// since (none is running or queued).
async function waitUntilPersisted(page, before, file, what) {
  const stored = () =>
    page.evaluate((name, count) => {
      const state = Module.galgamePage;
      return FS.analyzePath('/galgame-data/' + name).exists && state.persisted > count && !state.persisting;
    }, file, before);
  const until = Date.now() + 10000;
  while (!(await stored()) && Date.now() < until) await sleep(100);
  if (!(await stored())) fail(`${what} never reached the browser's storage`);
}

// The page as the browser shows it when the player switches tabs or closes this one.
async function setHidden(page, hidden) {
  await page.evaluate((value) => {
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => value});
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => (value ? 'hidden' : 'visible')});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

async function main() {
  const browser = await launchChromium(chromium);
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 1280, height: 720});
    page.on('console', (message) => {
      // The player's own log lines start with their level; the demo plays with a clean log. A sanitizer
      // build reports its findings as warnings.
      if (message.type() === 'error' || /^(warning|error): |AddressSanitizer|runtime error:/.test(message.text()))
        errors.push(`console: ${message.text()}`);
    });
    page.on('pageerror', (error) => errors.push(`page error: ${error.message}`));
    page.on('requestfailed', (request) => errors.push(`request failed: ${request.url()}`));

    // The title screen.
    await page.goto(url);
    await waitFor(page, 'the title screen', byPath('StartButton'));
    if ((await page.title()) !== '雨停之前') fail(`the page is titled "${await page.title()}", not the game's title`);
    await sleep(500);
    const title = await pixelStatistics(page, `${shots}/web_01_title.png`);
    console.log(`title: ${title.colours} colours, ${title.bright} bright pixels`);
    if (title.colours < 2000 || title.bright < 2000) fail(`the title screen looks empty (${JSON.stringify(title)})`);

    // A new game: the opening (Space ends it), the first line, on to the first choice and take it. The
    // browser lets the page's sound start with that first click.
    const soundBefore = await audioState(page);
    await clickWhenShown(page, '开始游戏', byPath('StartButton'));
    await sleep(300);
    const soundAfter = await audioState(page);
    console.log(`sound: ${soundBefore} before the first click, ${soundAfter} after it`);
    if (soundAfter !== 'running') fail(`the sound did not start with the first click (${soundAfter})`);
    await waitFor(page, 'the opening', (shot) => shot.scene !== 'Cover' && shot);
    await page.keyboard.press('Space');
    await readUntil(page, 'the first line', byText('醒来的时候'));
    await page.screenshot({path: `${shots}/web_02_first_line.png`});
    const choice = await readUntil(page, 'the first choice', byText('回教室拿书包'));
    await page.screenshot({path: `${shots}/web_03_choice.png`});
    await click(page, choice);
    const saved = '教室里只剩下一盏灯还亮着';
    await waitFor(page, 'the line after the choice', byText(saved));

    // Save in slot 3 from the story menu, and wait until the page has written it to the browser's storage.
    const before = await persistedCount(page);
    await page.keyboard.press('Escape');
    await clickWhenShown(page, 'the menu', byPath('MenuSave'));
    await clickWhenShown(page, 'the save page', byPath('SaveSlot3'));
    await waitUntilPersisted(page, before, 'galgame_save_slot_2.json', 'the save');

    // Reload the page: continue from the save, and the saved line is back.
    await page.reload();
    await clickWhenShown(page, '继续游戏 after the reload', byPath('ContinueButton'));
    await clickWhenShown(page, 'the saved slot', byPath('SaveSlot3'));
    await waitFor(page, 'the saved line after loading', byText(saved));
    await page.screenshot({path: `${shots}/web_04_continued.png`});
    console.log('continued from the save after a reload');

    // On to the library's typed answer, through the classroom's hotspots and the librarian's questions.
    for (const hotspot of ['Hotspot_窗外', 'Hotspot_课桌', 'Hotspot_去走廊']) {
      await readUntilAndChoose(page, hotspot, byPath(hotspot));
    }
    for (const question of ['问她有没有看见提灯的人', '问她有没有见过方若溪']) {
      await readUntilAndChoose(page, question, byText(question));
    }
    await typeAnswerWithTheInputMethod(page);

    // The tab is hidden (as it is before it closes): the game writes its auto slot at once, and after a
    // reload the auto slot continues from the line it was hidden on.
    const line = await readUntil(page, 'the next line', byText('收好'));
    const hiddenAt = await persistedCount(page);
    await setHidden(page, true);
    await waitUntilPersisted(page, hiddenAt, 'galgame_save_auto.json', 'the auto slot written when the tab was hidden');
    await page.reload();
    await clickWhenShown(page, '继续游戏 after hiding the tab', byPath('ContinueButton'));
    await clickWhenShown(page, 'the auto slot', byPath('AutoSaveSlot'));
    await waitFor(page, 'the line the tab was hidden on', byText(line.text));
    console.log('a hidden tab kept the game in the auto slot');

    // F11 asks for fullscreen; the browser grants it with the next click.
    await page.keyboard.press('F11');
    await sleep(300);
    await page.mouse.click(10, 10);
    await sleep(500);
    const fullscreen = await page.evaluate(() => document.fullscreenElement && document.fullscreenElement.id);
    if (fullscreen !== 'canvas') fail(`F11 did not make the canvas fullscreen (${fullscreen})`);
    console.log('F11 made the canvas fullscreen');
  } finally {
    await browser.close();
  }
  if (errors.length > 0) fail(errors.join('\n'));
}

// Types the answer as a Chinese input method does, through the browser's own composition events: the
// composition shows in the game's field while it is typed, a cancelled one leaves nothing, and the
// committed characters become the answer.
async function typeAnswerWithTheInputMethod(page) {
  const field = await readUntil(page, 'the answer field', byPath('InputPanel/AnswerField'));
  await click(page, field);
  await sleep(300);
  const area = await pagePoint(page, field);
  const clip = {x: area.x - 200, y: area.y - 30, width: 400, height: 60};
  const empty = await page.screenshot({clip, encoding: 'base64'});
  const cdp = await page.createCDPSession();
  await cdp.send('Input.imeSetComposition', {text: 'fang', selectionStart: 4, selectionEnd: 4});
  await sleep(300);
  const composing = await page.screenshot({clip, encoding: 'base64'});
  await page.screenshot({path: `${shots}/web_05_composing.png`});
  if (composing === empty) fail('the composition does not show in the answer field');
  const fieldText = async () => {
    const shot = await snapshot(page);
    return shot.nodes.filter((n) => n.path.includes('InputPanel/AnswerField') && n.text).map((n) => n.text).join('');
  };
  if (!(await fieldText()).includes('fang')) fail('the answer field does not show the composition');
  // Cancelled, the composition leaves nothing behind: it was never the field's text.
  await cdp.send('Input.imeSetComposition', {text: '', selectionStart: 0, selectionEnd: 0});
  await sleep(300);
  if ((await fieldText()).includes('fang')) fail('a cancelled composition stayed in the field');
  await cdp.send('Input.imeSetComposition', {text: 'fangruoxi', selectionStart: 9, selectionEnd: 9});
  await sleep(200);
  await cdp.send('Input.insertText', {text: '方若溪'});
  await waitFor(page, 'the committed answer in the field', async () => true, {seconds: 0.3});
  await sleep(300);
  const typed = await fieldText();
  if (!typed.includes('方若溪') || typed.includes('fang')) fail(`the field holds "${typed}" after the commit`);
  await page.keyboard.press('Enter');
  await waitFor(page, 'the librarian taking the answer', byText('没错'));
  await page.screenshot({path: `${shots}/web_06_answered.png`});
  console.log('typed 方若溪 through the input method');
}

main().then(() => console.log('web browser test: passed'), (error) => {
  console.error(`web browser test: ${error.message}`);
  if (errors.length > 0) console.error(errors.join('\n'));
  process.exit(1);
});
