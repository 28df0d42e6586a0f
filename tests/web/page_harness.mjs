// What the page tests share: a static server for a site, and the page's screen read through its
// test hook (window.velkarnLink) and compared with a native program's.
import {spawn} from 'node:child_process';
import assert from 'node:assert/strict';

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

// The 25 rows' text and attributes as the page shows them.
export const pageScreen = page => page.evaluate(() => ({
  rows: window.velkarnLink.screen.rowsText(),
  attributes: window.velkarnLink.screen.rowsAttributes(),
}));

// Until the program waits for a key and has taken every one it was given.
export const untilWaiting = page => page.waitForFunction(
    () => window.velkarnLink && window.velkarnLink.waiting && window.velkarnLink.taken === window.velkarnLink.given,
    {timeout: 20000});

export function assertSameScreen(actual, expected, what) {
  for (let y = 0; y < 25; ++y) {
    assert.equal(actual.rows[y], expected.rows[y], `${what}: text of row ${y + 1}`);
    assert.equal(actual.attributes[y], expected.attributes[y], `${what}: attributes of row ${y + 1}`);
  }
}
