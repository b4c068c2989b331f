// The packaged web demo in headless Chromium, measured: start to first frame (navigation start to the first
// frame the player reports), the bytes the page loads, and the CPU the resting title screen uses.
//   node web_page.js URL CHROMIUM [RUNS]
const fs = require('fs');
const {launchChromium} = require('../Tests/Platform/chromium.js');
const [url, chromium, runsText] = process.argv.slice(2);
const runs = Number(runsText || 3);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// CPU seconds used so far by a process and its children that are still running.
function processTreeSeconds(root) {
  const ticks = 100;
  let total = 0;
  const children = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const fields = fs.readFileSync(`/proc/${entry}/stat`, 'utf8').replace(/^.*\) /, '').split(' ');
      const parent = Number(fields[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push({pid: Number(entry), seconds: (Number(fields[11]) + Number(fields[12])) / ticks});
    } catch (error) {
      // the process ended meanwhile
    }
  }
  const visit = (pid) => {
    for (const child of children.get(pid) || []) {
      total += child.seconds;
      visit(child.pid);
    }
  };
  visit(root);
  return total;
}

async function firstFrame(browser) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 1280, height: 720});
  let bytes = 0;
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  cdp.on('Network.loadingFinished', (event) => { bytes += event.encodedDataLength; });
  let reported = null;
  page.on('console', (message) => {
    const found = /first frame presented at (\d+) ns/.exec(message.text());
    if (found) reported = Number(BigInt(found[1]) / 1000n) / 1000;
  });
  await page.goto(url + '?report-first-frame');
  const until = Date.now() + 30000;
  while (reported === null && Date.now() < until) await sleep(20);
  const origin = await page.evaluate(() => performance.timeOrigin);
  return {page, context, cdp, ms: reported === null ? NaN : reported - origin, bytes};
}

async function restingCpu(browser, page, cdp) {
  await sleep(3000);  // the title's fade-in ends and the frame loop comes to rest
  await cdp.send('Performance.enable');
  const taskSeconds = async () =>
    (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const pid = browser.process().pid;
  const start = {wall: Date.now(), task: await taskSeconds(), tree: processTreeSeconds(pid)};
  await sleep(10000);
  const wall = (Date.now() - start.wall) / 1000;
  return {
    page: (100 * ((await taskSeconds()) - start.task)) / wall,
    browser: (100 * (processTreeSeconds(pid) - start.tree)) / wall,
  };
}

async function main() {
  const browser = await launchChromium(chromium);
  try {
    const times = [];
    let last = null;
    for (let run = 0; run < runs; ++run) {
      if (last) await last.context.close();
      last = await firstFrame(browser);
      times.push(last.ms);
      console.log(`run ${run + 1}: first frame ${last.ms.toFixed(0)} ms after navigation start, ` +
        `${(last.bytes / 1e6).toFixed(2)} MB loaded`);
    }
    const cpu = await restingCpu(browser, last.page, last.cdp);
    console.log(`first frame: best ${Math.min(...times).toFixed(0)} ms of ${runs}`);
    console.log(`payload: ${(last.bytes / 1e6).toFixed(2)} MB`);
    console.log(`resting title screen: page main thread ${cpu.page.toFixed(2)} % of a core, ` +
      `the whole browser ${cpu.browser.toFixed(2)} %`);
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
