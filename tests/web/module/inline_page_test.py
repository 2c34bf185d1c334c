"""tools/inline_page.py: the bundle runs as the modules would, the CSP hashes what the file
holds, and what cannot be inlined safely is refused."""

import base64
import hashlib
import pathlib
import re
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[3]
TOOL = ROOT / 'tools' / 'inline_page.py'

INDEX = '''<!doctype html>
<html><head>
<meta charset="utf-8">
<link rel="stylesheet" href="style.css">
</head><body>
<script type="module" src="main.js"></script>
</body></html>
'''

FACTORY = 'var createVornalis = (() => {\n  return () => "made";\n})();\nexport default createVornalis;\n'

MODULES = {
    'a.js': "export const x = 1;\nexport function f() {\n  return 2;\n}\nconst hidden = 'a';\n",
    # The same local name in two modules must not clash.
    'b.js': ("import { x as y, f } from './a.js';\nconst hidden = 'b';\n"
             "export class K {}\nexport async function g() {\n  return y + f();\n}\n"),
    'main.js': ("import createVornalis from './vornalis_web.mjs';\n"
                "import { K, g } from './b.js';\nimport * as A from './a.js';\n"
                "globalThis.result = [await g(), typeof K, A.x, createVornalis()];\n"
                "console.log(JSON.stringify(globalThis.result));\n"),
    'worker.js': "self.onmessage = () => new ModuleApi();\n",
    # The worker carries it too, as a classic script.
    'module_api.js': "export const STEPS = 1;\nexport class ModuleApi {}\n",
}


class InlinePage(unittest.TestCase):
    def make(self, folder, changes=None, factory=FACTORY):
        page = folder / 'page'
        page.mkdir(exist_ok=True)
        files = dict(MODULES, **(changes or {}))
        files['index.html'] = INDEX
        files.setdefault('style.css', 'body { margin: 0; }\n')
        for name, text in files.items():
            (page / name).write_text(text, encoding='utf-8')
        (folder / 'vornalis_web.mjs').write_text(factory, encoding='utf-8')
        (folder / 'vornalis_web.wasm').write_bytes(b'\0asm\1\0\0\0')
        return subprocess.run(
            [sys.executable, str(TOOL), '--page', str(page), '--module',
             str(folder / 'vornalis_web.mjs'), '--wasm', str(folder / 'vornalis_web.wasm'),
             '--out', str(folder / 'out.html')],
            capture_output=True, text=True)

    def test_bundle_runs_and_csp_hashes_it(self):
        with tempfile.TemporaryDirectory() as name:
            folder = pathlib.Path(name)
            result = self.make(folder)
            self.assertEqual(result.returncode, 0, result.stderr)
            html = (folder / 'out.html').read_text(encoding='utf-8')
            script = re.search(r'<script type="module">(.*?)</script>', html, re.S).group(1)
            style = re.search(r'<style>(.*?)</style>', html, re.S).group(1)
            csp = re.search(r'http-equiv="Content-Security-Policy" content="([^"]*)"', html).group(1)

            def digest(text):
                return base64.b64encode(hashlib.sha256(text.encode()).digest()).decode()

            self.assertIn(f"script-src 'sha256-{digest(script)}' 'wasm-unsafe-eval'", csp)
            self.assertIn(f"style-src 'sha256-{digest(style)}'", csp)
            self.assertIn("default-src 'none'", csp)
            wasm = re.search(r'id="vn-wasm">([^<]*)<', html).group(1)
            self.assertEqual(base64.b64decode(wasm), b'\0asm\1\0\0\0')
            worker = re.search(r'id="vn-worker">(.*?)</script>', html, re.S).group(1)
            self.assertNotIn('export', worker)
            self.assertIn('self.onmessage', worker)
            self.assertIn('class ModuleApi', worker)
            classic = folder / 'worker.cjs'
            classic.write_text(worker, encoding='utf-8')
            check = subprocess.run(['node', '--check', str(classic)], capture_output=True, text=True)
            self.assertEqual(check.returncode, 0, check.stderr)

            bundle = folder / 'bundle.mjs'
            bundle.write_text(script, encoding='utf-8')
            run = subprocess.run(['node', str(bundle)], capture_output=True, text=True)
            self.assertEqual(run.returncode, 0, run.stderr)
            self.assertEqual(run.stdout.strip(), '[3,"function",1,"made"]')

    def test_refuses_what_it_cannot_inline(self):
        cases = {
            'modules importing each other': {'a.js': "import { g } from './b.js';\nexport const x = 1;\n"},
            'a dynamic import': {'main.js': "import('./a.js');\n"},
            'a script end in the text': {'a.js': "export const x = '</script>';\n"},
            'a module outside the folder': {'main.js': "import { x } from '../a.js';\n"},
            'an export list': {'a.js': "const x = 1;\nexport { x };\n"},
            'a module API that imports': {
                'module_api.js': "import { x } from './a.js';\nexport class ModuleApi {}\n"},
        }
        for what, changes in cases.items():
            with self.subTest(what), tempfile.TemporaryDirectory() as name:
                result = self.make(pathlib.Path(name), changes)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn('inline_page.py:', result.stderr)
        with tempfile.TemporaryDirectory() as name:
            result = self.make(pathlib.Path(name), factory='var createVornalis = 1;\n')
            self.assertNotEqual(result.returncode, 0, 'a factory without its export')


if __name__ == '__main__':
    unittest.main()
