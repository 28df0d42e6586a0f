// The page's side of the web back end (platform/web/web_backend.cpp): what Module.velkarnPage
// gives and takes. One link lives as long as one run of the program.

export class BackendLink {
  constructor(screen, monochrome, onEnded) {
    this.screen = screen;
    this.monochrome = monochrome;
    this.onEnded = onEnded;
    this.queue = [];
    this.wake = null;
    // Read by the page's test: the program is waiting for input and has taken all it was given.
    this.waiting = false;
    this.given = 0;
    this.taken = 0;
    this.tones = [];  // {hz, ms} of every tone played
    this.audio = null;
    this.tone = null;
  }

  setGlyphs(table) { this.screen.setGlyphs(table); }
  present(cells, cursor) { this.screen.draw(cells, cursor); }

  give(item) {
    this.queue.push(item);
    ++this.given;
    if (this.wake) {
      const wake = this.wake;
      this.wake = null;
      this.waiting = false;
      wake();
    }
  }

  // 0 for nothing, the byte count of a key's bytes, or -1 for a mouse event.
  nextInput(heap, buffer, size) {
    const item = this.queue.shift();
    if (item === undefined) return 0;
    ++this.taken;
    if (item.mouse) {
      heap.set(item.mouse, buffer);
      return -1;
    }
    const bytes = item.bytes.subarray(0, size);
    heap.set(bytes, buffer);
    return bytes.length;
  }

  inputArrived() {
    if (this.queue.length > 0) return Promise.resolve();
    this.waiting = true;
    return new Promise(resolve => { this.wake = resolve; });
  }

  // Web Audio may only start after the user did something on the page.
  enableAudio() {
    if (this.audio === null && typeof AudioContext === 'function') this.audio = new AudioContext();
  }

  startTone(hz) {
    this.stopTone();
    this.tone = {hz, started: performance.now(), oscillator: null};
    if (this.audio === null) return;
    const oscillator = this.audio.createOscillator();
    const gain = this.audio.createGain();
    oscillator.type = 'square';
    oscillator.frequency.value = hz;
    gain.gain.value = 0.08;
    oscillator.connect(gain).connect(this.audio.destination);
    oscillator.start();
    this.tone.oscillator = oscillator;
  }

  stopTone() {
    if (this.tone === null) return;
    if (this.tone.oscillator) this.tone.oscillator.stop();
    this.tones.push({hz: this.tone.hz, ms: performance.now() - this.tone.started});
    this.tone = null;
  }

  ended(status, report) {
    this.stopTone();
    this.waiting = false;
    this.onEnded(status, report);
  }
}
