// What the page tests share: a static server for a site, the browser, keys and cells on the page,
// and the page's screen read through its test hook (window.velkarnLink) and compared with a
// native program's.
import {spawn} from 'node:child_process';
import assert from 'node:assert/strict';
import puppeteer from 'puppeteer-core';

// Python's http.server on a free port of the loopback, serving `directory`.
export async function startServer(directory) {
  const server = spawn('python3', ['-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', directory],
                       {stdio: ['ignore', 'pipe', 'pipe']});
  const port = await new Promise((resolve, reject) => {
    let seen = '';
    server.stdout.on('data', data => {
      seen += data;
      const match = /port (\d+)/.exec(seen);
      if (match) resolve(Number(match[1]));
    });
    server.on('exit', code => reject(new Error(`http.server ended with ${code}`)));
  });
  return {server, port};
}

// Debian's chromium, headless, where sound may start before the user did anything.
export function launchBrowser() {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required'],
  });
}

// The 25 rows' text and attributes as the page shows them, and the cursor.
export const pageScreen = page => page.evaluate(() => ({
  rows: window.velkarnLink.screen.rowsText(),
  attributes: window.velkarnLink.screen.rowsAttributes(),
  cursor: window.velkarnLink.screen.cursorState(),
}));

// Until the program waits for a key and has taken every one it was given.
export const untilWaiting = page => page.waitForFunction(
    () => window.velkarnLink && window.velkarnLink.waiting && window.velkarnLink.taken === window.velkarnLink.given,
    {timeout: 20000});

// A new page of the site (index.html and the query given) at the viewport given, once the
// program waits for a key: the page's errors gather in page.errors and its failed requests in
// page.failed. beforeLoad runs in the page before its own scripts.
export async function openPage(browser, port, {viewport = {width: 860, height: 620}, query = '', beforeLoad} = {}) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.errors = [];
  page.failed = [];
  page.on('pageerror', error => page.errors.push(error.message));
  page.on('response', response => {
    if (response.status() >= 400) page.failed.push(`${response.status()} ${response.url()}`);
  });
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  await page.goto(`http://127.0.0.1:${port}/index.html${query}`);
  await untilWaiting(page);
  return page;
}

// The page point at the middle of the screen cell (x, y), 1-based.
export async function cellPoint(page, x, y) {
  const box = await (await page.$('#screen')).boundingBox();
  return {x: box.x + (x - 0.5) * box.width / 80, y: box.y + (y - 0.5) * box.height / 25};
}

// Presses a key (a puppeteer name, with "Alt+x" for a key held with a modifier).
export async function pressModified(page, key) {
  const parts = key.split('+');
  const name = parts.pop();
  for (const modifier of parts) await page.keyboard.down(modifier);
  await page.keyboard.press(name);
  for (const modifier of parts.reverse()) await page.keyboard.up(modifier);
}

// Presses keys, as pressModified names them, each followed by the program taking it.
export async function pressKeys(page, keys) {
  for (const key of keys) {
    await pressModified(page, key);
    await untilWaiting(page);
  }
}

// The rows' text and attributes of both screens are the same (the cursor is not compared).
export function assertSameScreen(actual, expected, what) {
  for (let y = 0; y < 25; ++y) {
    assert.equal(actual.rows[y], expected.rows[y], `${what}: text of row ${y + 1}`);
    assert.equal(actual.attributes[y], expected.attributes[y], `${what}: attributes of row ${y + 1}`);
  }
}
