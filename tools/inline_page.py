#!/usr/bin/env python3
"""Makes the page one self-contained HTML file: its ES modules bundled into one inline module
script, its style inline, the wasm module as base64, the worker's classic script as text, and
a Content-Security-Policy of hashes that lets nothing else load or run."""

import argparse
import base64
import hashlib
import pathlib
import re
import sys

MODULE_NAME = './vornalis_web.mjs'

IMPORT = re.compile(r"^import\s+(?:(.+?)\s+from\s+)?'([^']+)';[ \t]*$", re.M | re.S)
EXPORT = re.compile(r'^export\s+(?:(default)\s+(\w+);|(async\s+function\*?|function\*?|class|const|let|var)\s+(\w+))', re.M)


def fail(message):
    sys.exit(f'inline_page.py: {message}')


def bindings(clause, source):
    """The const declarations an import clause becomes."""
    clause = clause.strip()
    lines = []
    default = None
    named = None
    if clause.startswith('* as '):
        return [f'const {clause[5:].strip()} = {source};']
    if clause.startswith('{'):
        named = clause
    elif ',' in clause:
        default, named = (part.strip() for part in clause.split(',', 1))
    else:
        default = clause
    if default:
        lines.append(f'const {default} = {source}.default;')
    if named:
        if not (named.startswith('{') and named.endswith('}')):
            fail(f'cannot read the import clause {clause!r}')
        names = []
        for name in named[1:-1].split(','):
            name = name.strip()
            if not name:
                continue
            parts = name.split(' as ')
            names.append(parts[0].strip() if len(parts) == 1 else f'{parts[0].strip()}: {parts[1].strip()}')
        lines.append(f'const {{ {", ".join(names)} }} = {source};')
    return lines


class Bundle:
    def __init__(self, page_dir, module_text):
        self.page_dir = page_dir
        self.module_text = module_text
        self.order = []
        self.ids = {}
        self.texts = {}

    def source(self, name):
        if name == MODULE_NAME:
            return self.module_text
        path = self.page_dir / name
        if not path.is_file():
            fail(f'no module {name} in {self.page_dir}')
        return path.read_text(encoding='utf-8')

    def add(self, name, visiting=()):
        if name in self.ids:
            return
        if name in visiting:
            fail(f'modules import each other: {" -> ".join(visiting + (name,))}')
        text = self.source(name)
        for match in IMPORT.finditer(text):
            self.add(self.resolve(match.group(2)), visiting + (name,))
        self.ids[name] = f'__module{len(self.ids)}'
        self.order.append(name)
        self.texts[name] = self.wrap(name, text)

    @staticmethod
    def resolve(specifier):
        if not specifier.startswith('./') or '/' in specifier[2:]:
            fail(f'only sibling modules can be imported, not {specifier!r}')
        return specifier

    def wrap(self, name, text):
        if name != MODULE_NAME and re.search(r'\bimport\s*\(', text):
            fail(f'{name}: dynamic import cannot be bundled')
        body = IMPORT.sub(
            lambda m: '\n'.join(bindings(m.group(1), self.ids[self.resolve(m.group(2))]))
            if m.group(1) else '', text)
        exported = []

        def strip(match):
            if match.group(1):
                exported.append(f'default: {match.group(2)}')
                return ''
            exported.append(match.group(4))
            return match.group(3) + ' ' + match.group(4)

        body = EXPORT.sub(strip, body)
        if re.search(r'^\s*export\b', body, re.M):
            fail(f'{name}: an export form the bundler does not know')
        return (f'const {self.ids[name]} = await (async () => {{\n{body}\n'
                f'return {{ {", ".join(exported)} }};\n}})();\n')

    def text(self):
        return ''.join(self.texts[name] for name in self.order)


def check_inline(what, text):
    lowered = text.lower()
    for bad in ('</script', '<!--', '<script'):
        if bad in lowered:
            fail(f'{what} holds {bad!r}, which would end or confuse its script element')


def sha256(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode('utf-8')).digest()).decode() + "'"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('--page', required=True, type=pathlib.Path, help='web/page')
    parser.add_argument('--module', required=True, type=pathlib.Path, help='the ES module factory')
    parser.add_argument('--wasm', required=True, type=pathlib.Path)
    parser.add_argument('--out', required=True, type=pathlib.Path)
    args = parser.parse_args()

    module_text = args.module.read_text(encoding='utf-8')
    if 'export default createVornalis;' not in module_text:
        fail(f'{args.module} does not end in the factory export')
    # A classic worker cannot hold an export or import.meta. Its blob: address is no base for
    # the factory's relative URLs; the wasm comes as bytes, so none is ever fetched.
    # The worker reaches the module through the page's own boundary module, its exports
    # made plain declarations.
    api_file = args.page / 'module_api.js'
    if not api_file.is_file():
        fail(f'no module_api.js in {args.page}')
    api_text = api_file.read_text(encoding='utf-8')
    if IMPORT.search(api_text):
        fail('module_api.js must import nothing: the worker carries it alone')
    worker_text = (module_text.replace('export default createVornalis;', '')
                   .replace('import.meta.url', "'file:///vornalis-worker/'") + '\n' +
                   re.sub(r'^export\s+', '', api_text, flags=re.M) + '\n' +
                   (args.page / 'worker.js').read_text(encoding='utf-8'))
    if re.search(r'\bimport\.meta\b|^export\b', worker_text, re.M):
        fail('the worker script still holds module syntax')

    bundle = Bundle(args.page, module_text)
    bundle.add('./main.js')
    script = bundle.text()
    check_inline('the bundled script', script)
    style = (args.page / 'style.css').read_text(encoding='utf-8')
    if '</style' in style.lower():
        fail('the style holds </style')
    check_inline('the worker script', worker_text)
    wasm = base64.b64encode(args.wasm.read_bytes()).decode()

    csp = '; '.join([
        "default-src 'none'",
        f"script-src {sha256(script)} 'wasm-unsafe-eval'",
        f'style-src {sha256(style)}',
        'worker-src blob:',
        'img-src data: blob:',
        "base-uri 'none'",
        "form-action 'none'",
    ])
    html = (args.page / 'index.html').read_text(encoding='utf-8')
    replacements = [
        ('<meta charset="utf-8">',
         f'<meta charset="utf-8">\n<meta http-equiv="Content-Security-Policy" content="{csp}">'),
        ('<link rel="stylesheet" href="style.css">', f'<style>{style}</style>'),
        ('<script type="module" src="main.js"></script>',
         f'<script type="application/octet-stream" id="vn-wasm">{wasm}</script>\n'
         f'<script type="text/plain" id="vn-worker">{worker_text}</script>\n'
         f'<script type="module">{script}</script>'),
    ]
    for old, new in replacements:
        if html.count(old) != 1:
            fail(f'index.html should hold {old!r} once')
        html = html.replace(old, new)
    args.out.write_text(html, encoding='utf-8')


if __name__ == '__main__':
    main()
