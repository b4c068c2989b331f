// Headless Chromium for the browser test and the page benchmark: WebGL through SwiftShader, as on a machine
// without a GPU.
const puppeteer = require('puppeteer-core');

exports.launchChromium = (executablePath) =>
  puppeteer.launch({
    executablePath,
    headless: true,
    args: ['--no-sandbox', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
