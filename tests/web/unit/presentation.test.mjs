// Full screen asked of the browser: granted, it is silent; refused in any way, the page's own
// presentation view stays and a note says why the browser's bars do too.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { Presentation, REFUSED_TEXT } from '../../../web/page/presentation.js';

function classes() {
  const set = new Set();
  return { add: (c) => set.add(c), remove: (c) => set.delete(c), contains: (c) => set.has(c) };
}

function element() {
  return { classList: classes(), addEventListener() {} };
}

const timers = { setTimeout: () => 0, clearTimeout() {} };

test('a refused full screen is told, and the presentation view stays', async () => {
  const cases = [
    { name: 'granted', request: (doc, box) => Promise.resolve((doc.fullscreenElement = box)) },
    { name: 'refused', request: () => Promise.reject(new TypeError('Permissions check failed')) },
    { name: 'none in this browser', request: undefined, refused: true },
    {
      name: 'thrown at once',
      request: () => {
        throw new TypeError('not now');
      },
      refused: true,
    },
    {
      name: 'refused after the user left',
      request: () => new Promise((_, reject) => setTimeout(() => reject(new Error('late')), 5)),
      leave: true,
    },
  ];
  for (const c of cases) {
    const doc = {
      body: element(),
      fullscreenElement: null,
      addEventListener() {},
      querySelector: () => null,
      exitFullscreen: async () => {},
    };
    const box = element();
    if (c.request) box.requestFullscreen = () => c.request(doc, box);
    const notes = [];
    const presentation = new Presentation(doc, box, element(), timers, (text) => notes.push(text));
    presentation.enter();
    assert.ok(presentation.active, c.name);
    if (c.leave) presentation.leave();
    await new Promise((done) => setTimeout(done, 20));
    const refused = c.refused ?? c.name === 'refused';
    assert.deepEqual(notes, refused ? [REFUSED_TEXT] : [], c.name);
    assert.equal(presentation.active, !c.leave, c.name);
  }
});
