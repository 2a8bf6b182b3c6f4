// Reads what the two runs of the window test recorded and says which checks hold.
import { readFileSync } from 'node:fs'
import { join } from 'node:path'

const [dir, version] = process.argv.slice(2)
const link = 'tarmelo://auth/confirm?token_hash=x&type=magiclink'

const reports = (run) => {
  const found = {}
  for (const line of readFileSync(join(dir, `${run}.log`), 'utf8').split('\n')) {
    const at = line.indexOf('CONSOLE LOG E2E ')
    if (at === -1) continue
    const { name, value } = JSON.parse(line.slice(at + 'CONSOLE LOG E2E '.length))
    found[name] = value
  }
  return found
}

// The top-level window named "Tarmelo": its inner size and position on the 1920 x 1080 screen.
const geometry = (run) => {
  const text = readFileSync(join(dir, `${run}.windows`), 'utf8')
  const match = text.match(/"Tarmelo": \([^)]*\)\s+(\d+)x(\d+)\+(-?\d+)\+(-?\d+)/)
  return match ? match.slice(1, 5).map(Number) : null
}

const same = (a, b) => JSON.stringify(a) === JSON.stringify(b)
let failed = 0
let passed = 0
const check = (what, ok, detail) => {
  console.log(`${ok ? 'ok' : 'not ok'} - ${what}${ok ? '' : `: ${JSON.stringify(detail)}`}`)
  if (ok) passed += 1
  else failed += 1
}

const first = reports('with-link')
const second = reports('without-link')
const third = reports('two-arguments')
const acl = 'Command plugin:window|set_size not allowed by ACL'

check('the page finished its checks', first.done === true && second.done === true && third.done === true, {
  first,
  second,
})
check(
  'the window is 1280 x 800, centred',
  same(geometry('with-link'), [1280, 800, 320, 140]),
  geometry('with-link'),
)
const props = readFileSync(join(dir, 'with-link.props'), 'utf8')
check(
  'the window cannot be made smaller than 800 x 600',
  props.includes('minimum size: 800 by 600'),
  props.slice(0, 400),
)
check('the window carries the 32 x 32 icon', props.includes('Icon (32 x 32)'), props.slice(0, 400))
check('the window is titled Tarmelo', same(first.title, { ok: true, value: 'Tarmelo' }), first.title)
check(
  'the bridge and __SHELL__ are there, label main',
  same(first.bridge, { internals: 'object', shell: 'object', label: 'main' }),
  first.bridge,
)
const members = [
  'app',
  'core',
  'deepLink',
  'dialog',
  'event',
  'http',
  'log',
  'notification',
  'process',
  'shell',
  'updater',
  'window',
]
check(
  "__SHELL__ carries the core and every service's interface",
  same(first['shell-members'], members),
  first['shell-members'],
)
check(
  'the log interface is there but refused',
  first['shell-log'] === 'Command plugin:log|log not allowed by ACL',
  first['shell-log'],
)
check('the start-up link reaches the page', same(first.deeplink, { ok: true, value: [link] }), first.deeplink)
check('asking again answers the same', same(first['deeplink-again'], first.deeplink), first['deeplink-again'])
check('two arguments: no link is recorded', same(third.deeplink, { ok: true, value: null }), third.deeplink)
check('no argument: the link list is null', same(second.deeplink, { ok: true, value: null }), second.deeplink)
check(
  'the own command is case-sensitive',
  same(first['deeplink-capitals'], {
    ok: false,
    error: 'Command Get_Startup_Deeplink not found',
  }),
  first['deeplink-capitals'],
)
check(
  'a granted command answers the build version',
  same(first.version, { ok: true, value: version }),
  first.version,
)
const inner = first['inner-size']?.value
check('the inner size reads 1280 x 800', inner?.width === 1280 && inner?.height === 800, first['inner-size'])
check(
  'set_size is refused by the access table',
  same(first['set-size'], { ok: false, error: acl }),
  first['set-size'],
)
check(
  'the log service is refused',
  same(first.log, {
    ok: false,
    error: 'Command plugin:log|log not allowed by ACL',
  }),
  first.log,
)
check('events reach page listeners', same(first.event, { hello: 'page' }), first.event)
check(
  'the page is a secure context',
  same(first['secure-context'], { secure: true, uuid: 'function' }),
  first['secure-context'],
)
check(
  'local storage survives a restart',
  first['stored-before'] === null && second['stored-before'] === '1',
  [first['stored-before'], second['stored-before']],
)
const forgery = first.forgery ?? []
const sandboxed = forgery.find((r) => r.frame === 'sandboxed')
check(
  'a foreign frame has no bridge and its forged command is refused',
  sandboxed &&
    sandboxed.internals === 'undefined' &&
    sandboxed.stolen === 'blocked' &&
    sandboxed.answers.every((a) => JSON.parse(a).error === 'Invalid bridge key'),
  sandboxed,
)
check(
  "a frame of the app's own origin loads, without a bridge of its own",
  forgery.some((r) => r.frame === 'own' && r.internals === 'undefined'),
  forgery,
)
check(
  "the window never leaves the app's origin",
  first['top-navigation'] === 'tarmelo-app://localhost/',
  first['top-navigation'],
)
check('a frame of another origin is never loaded', !forgery.some((r) => r.frame === 'data-url'), forgery)
const policy = first['content-policy']
check(
  'script the page did not ship does not run, as an element, an attribute or evaluated text',
  policy?.element === false &&
    policy?.attribute === false &&
    policy?.evaluated === 'blocked' &&
    policy?.violations.length > 0,
  policy,
)
check(
  "embedded scripts still run: the page's own inline script and a lazily loaded one",
  policy?.shipped === true && policy?.lazy === 'embedded',
  policy,
)
for (const [name, path] of [
  ['escaped-path', '/%ZZ'],
  ['escaped-query', '/?q=100%'],
]) {
  check(
    `${path} serves the app page, whose bridge works`,
    same(first[name], { path, title: 'Tarmelo test front end', version: { ok: true, value: version } }),
    first[name],
  )
}

console.log(`${passed} passed, ${failed} failed`)
process.exit(failed ? 1 : 0)
