// Drives demoshell's web page in headless chromium (Debian's, through puppeteer-core) from a
// local static server, key by key, and compares every screen the page shows while it waits for
// a key with what the program shows on the virtual back end for the same keys
// (web_screen_dump); then the ended panel and a new start. Once on each display.
//
//   node page_test.mjs SITE-DIRECTORY WEB_SCREEN_DUMP SAMPLES-DIRECTORY [SCREENSHOT.png]
import {execFileSync} from 'node:child_process';
import assert from 'node:assert/strict';
import {startServer, launchBrowser, pageScreen, untilWaiting, assertSameScreen, cellPoint} from './page_harness.mjs';

const [siteDirectory, screenDump, samplesDirectory, screenshotPath] = process.argv.slice(2);
if (!samplesDirectory) {
  console.error('usage: node page_test.mjs SITE-DIRECTORY WEB_SCREEN_DUMP SAMPLES-DIRECTORY [SCREENSHOT.png]');
  process.exit(2);
}

// Each step: the key pressed on the page, and the same key in the dump's key script.
const Steps = [
  ['Enter', '{Enter}'],   // past the start-up report
  ['Enter', '{Enter}'],   // past the welcome window: the Execute pull-down is open
  ['F1', '{F1}'],         // its help page
  ['Escape', '{Esc}'],    // back to the pull-down
  ['Escape', '{Esc}'],    // the menu bar
  ['d', 'd'],             // Data Entry
  ['i', 'i'],             // Int Var
  ['7', '7'], ['0', '0'], ['0', '0'], ['0', '0'], ['0', '0'],
  ['Enter', '{Enter}'],   // 70000 is no Integer: the error box
  ['Escape', '{Esc}'],
  ['Escape', '{Esc}'],
  ['q', 'q'],             // the Quit question
  ['y', 'y'],             // Yes: the program ends
];
const ErrorBoxStep = 12;  // the screen after this step shows the error box

// The program reports its memory as it is on the machine it runs on: records hold pointers,
// 4 bytes in WebAssembly and 8 natively, so the figure after the start-up differs, and only it.
const MemoryRow = 9;  // 0-based row of "Post Init Memory = ..."
function comparable(screen, index) {
  if (index !== 0) return screen;
  const rows = [...screen.rows];
  assert.match(rows[MemoryRow], /^Post Init Memory = \d+ *$/);
  rows[MemoryRow] = rows[MemoryRow].replace(/\d+/, 'N').padEnd(80, ' ').slice(0, 80);
  return {rows, attributes: screen.attributes};
}

function nativeRun(display) {
  const script = Steps.map(([, token]) => token).join('');
  return JSON.parse(execFileSync(screenDump, [display, script, samplesDirectory], {encoding: 'utf8'}));
}

// A left click on the page's screen cell (x, y), 1-based.
async function clickCell(page, x, y) {
  const point = await cellPoint(page, x, y);
  await page.mouse.click(point.x, point.y);
}

async function runScenario(browser, port, display) {
  const native = nativeRun(display);
  assert.equal(native.screens.length, Steps.length, 'the native run read one key per step');
  assert.ok(native.ended, 'the native run ended');
  const page = await browser.newPage();
  await page.setViewport({width: 860, height: 620});
  const errors = [];
  page.on('pageerror', error => errors.push(error.message));
  await page.goto(`http://127.0.0.1:${port}/index.html?display=${display}`);
  await untilWaiting(page);
  assertSameScreen(comparable(await pageScreen(page), 0), comparable(native.screens[0], 0),
                   `${display}, start-up report`);
  for (let i = 0; i < Steps.length; ++i) {
    const [key] = Steps[i];
    await page.keyboard.press(key);
    if (i + 1 < Steps.length) {
      await untilWaiting(page);
      assertSameScreen(await pageScreen(page), native.screens[i + 1], `${display}, after step ${i + 1} (${key})`);
      if (i === ErrorBoxStep && screenshotPath && display === 'colour') {
        await page.screenshot({path: screenshotPath, clip: await (await page.$('#screen')).boundingBox()});
      }
    }
  }
  await page.waitForFunction(() => window.velkarnLink.endedStatus !== undefined, {timeout: 20000});
  assertSameScreen(await pageScreen(page), native.final, `${display}, the screen it ended on`);
  const ended = await page.evaluate(() => ({
    status: window.velkarnLink.endedStatus,
    shown: !document.getElementById('ended').hidden,
    text: document.getElementById('ended').textContent,
    tones: window.velkarnLink.tones,
  }));
  assert.equal(ended.status, native.ended.status, 'exit status');
  assert.ok(ended.shown, 'the ended panel is shown');
  assert.match(ended.text, /The program has ended \(exit status 0\)/);
  assert.deepEqual(ended.tones.map(tone => tone.hz), native.tones.map(tone => tone.hz), 'tone frequencies');
  ended.tones.forEach((tone, i) => assert.ok(tone.ms >= native.tones[i].ms - 2,
                                             `tone ${i + 1} lasted ${tone.ms} ms, not ${native.tones[i].ms}`));

  // Start again: the start-up report of a fresh run.
  await page.click('#start-again');
  await untilWaiting(page);
  assertSameScreen(comparable(await pageScreen(page), 0), comparable(native.screens[0], 0),
                   `${display}, start-up report after starting again`);

  // The mouse: a click on "<Enter>" of the report and of the welcome window, then on Data Entry
  // on the bar while the Execute pull-down is open, shows what Enter, Enter, Esc and D show.
  await clickCell(page, 6, 11);
  await untilWaiting(page);
  assertSameScreen(await pageScreen(page), native.screens[1], `${display}, after clicking <Enter>`);
  await clickCell(page, 14, 18);
  await untilWaiting(page);
  assertSameScreen(await pageScreen(page), native.screens[2], `${display}, after clicking <enter>`);
  await clickCell(page, 30, 1);
  await untilWaiting(page);
  assertSameScreen(await pageScreen(page), native.screens[6], `${display}, after clicking Data Entry`);
  assert.deepEqual(errors, [], 'errors on the page');
  await page.close();
  console.log(`${display}: ${Steps.length} keys and 3 clicks, every screen as the native program's`);
}

const {server, port} = await startServer(siteDirectory);
const browser = await launchBrowser();
try {
  await runScenario(browser, port, 'colour');
  await runScenario(browser, port, 'mono');
} finally {
  await browser.close();
  server.kill();
}
