// What the single file carries besides the scripts: the wasm module as base64, and the
// worker's classic script as text.

export function wasmBytes() {
  const text = document.getElementById('vn-wasm').textContent.trim();
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

export function workerSource() {
  const block = document.getElementById('vn-worker');
  return block ? block.textContent : null;
}
