// What Copy tells the user: copied, or why not, from what the browser offers and says; the
// answer always comes, never a rejection.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { copyPng } from '../../../web/page/save_picture.js';

class FakeClipboardItem {
  constructor(items) {
    this.items = items;
  }
}

const refusal = (name, message) => Object.assign(new Error(message), { name });

// A canvas whose picture comes after a turn of the event loop, or never (`blob` null).
function canvas(blob = new Blob(['png'], { type: 'image/png' })) {
  return { toBlob: (done) => setTimeout(() => done(blob), 0) };
}

// A browser: `write` is the clipboard's, undefined for none at all.
function browser({ write, item = FakeClipboardItem, secure = true }) {
  return {
    isSecureContext: secure,
    ClipboardItem: item,
    navigator: { clipboard: write ? { write } : undefined },
  };
}

test('copy says whether the picture reached the clipboard, and why not', async () => {
  const cases = [
    {
      name: 'taken, once its picture is made',
      win: browser({ write: async ([item]) => void (await item.items['image/png']) }),
      copied: true,
    },
    {
      name: 'no clipboard on an insecure page',
      win: browser({ secure: false }),
      reason: /not opened from a file or over https/,
    },
    {
      name: 'no clipboard items',
      win: browser({ write: async () => {}, item: null }),
      reason: /does not let a page put pictures/,
    },
    {
      name: 'permission refused',
      win: browser({
        write: async () => Promise.reject(refusal('NotAllowedError', 'Write permission denied.')),
      }),
      reason: /refused the page the clipboard \(Write permission denied\.\)/,
    },
    {
      name: 'no images on this clipboard',
      win: browser({
        write: async () => Promise.reject(refusal('NotSupportedError', 'Type image/png')),
      }),
      reason: /clipboard takes no pictures/,
    },
    {
      name: 'another reason, in the browser words',
      win: browser({ write: async () => Promise.reject(refusal('AbortError', 'Busy')) }),
      reason: /^Busy$/,
    },
    {
      name: 'no reason given',
      win: browser({ write: async () => Promise.reject(refusal('Error', '')) }),
      reason: /gave no reason/,
    },
    {
      name: 'the item itself refused',
      win: browser({
        write: async () => {},
        item: function Refusing() {
          throw refusal('NotSupportedError', '');
        },
      }),
      reason: /takes no pictures$/,
    },
    {
      name: 'no picture made',
      win: browser({ write: async ([item]) => void (await item.items['image/png']) }),
      blob: null,
      reason: /no picture/,
    },
  ];
  const unhandled = [];
  const hear = (error) => unhandled.push(error);
  process.on('unhandledRejection', hear);
  try {
    for (const c of cases) {
      const result = await copyPng(c.win, canvas(c.blob));
      assert.equal(result.copied, Boolean(c.copied), c.name);
      if (c.reason) assert.match(result.reason, c.reason, c.name);
    }
    // A refusal that comes before the picture is made leaves the picture's promise to end
    // on its own, a failed one included.
    await copyPng(
      browser({ write: async () => Promise.reject(refusal('NotAllowedError', '')) }),
      canvas(null),
    );
    await new Promise((done) => setTimeout(done, 20));
  } finally {
    process.off('unhandledRejection', hear);
  }
  assert.deepEqual(unhandled, []);
});
