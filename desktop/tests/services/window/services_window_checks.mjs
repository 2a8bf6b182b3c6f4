// Reads what the services window test recorded and says which checks hold.
import { existsSync, readFileSync } from 'node:fs'
import { join } from 'node:path'

const dir = process.argv[2]
const found = {}
for (const line of readFileSync(join(dir, 'page.log'), 'utf8').split('\n')) {
  const at = line.indexOf('E2E {')
  if (at === -1) continue
  const { name, value } = JSON.parse(line.slice(at + 'E2E '.length))
  found[name] = value
}

let failed = 0
const check = (what, ok, detail) => {
  console.log(`${ok ? 'ok' : 'not ok'} - ${what}${ok ? '' : `: ${JSON.stringify(detail)}`}`)
  if (!ok) failed += 1
}
const rejectedWith = (answer, start) =>
  answer?.ok === false && typeof answer.error === 'string' && answer.error.startsWith(start)

check('the page finished its checks', found.done === true, found)
check(
  'no notification service: permission is false',
  found.permission?.ok && found.permission.value === false,
  found.permission,
)
check(
  'no notification service: asking answers denied',
  found['request-permission']?.value === 'denied',
  found['request-permission'],
)
check(
  'no notification service: notify fails clearly',
  rejectedWith(found.notify, 'No desktop notification service answered: '),
  found.notify,
)
check(
  'open refuses a file address',
  rejectedWith(found['open-refused'], 'Not allowed to open "file:///etc/passwd"'),
  found['open-refused'],
)
check("open hands a web address to the system's handler", found.open?.ok === true, found.open)
const opened = existsSync(join(dir, 'opened')) ? readFileSync(join(dir, 'opened'), 'utf8') : ''
check(
  "the handler got the address, then the new-window link's",
  opened === 'https://example.com/docs?x=1\nhttps://example.com/from-a-link\n',
  opened,
)
check(
  "the page's notification permission reads denied",
  found['page-permission'] === 'denied',
  found['page-permission'],
)
check(
  "the page's Notification keeps its title",
  found['page-notification'] === 'From the page',
  found['page-notification'],
)
check(
  'http refuses another host',
  rejectedWith(found['http-other-host'], 'url not allowed on the configured scope: '),
  found['http-other-host'],
)
check(
  'http refuses a user-info trick',
  rejectedWith(found['http-user-info'], 'url not allowed on the configured scope: '),
  found['http-user-info'],
)
const update = found['updater-check']
check(
  'the update check answers',
  update?.ok === true
    ? update.value === null || typeof update.value?.rid === 'number'
    : typeof update?.error === 'string' && update.error.length > 0,
  update,
)
check(
  'downloading an unknown update fails clearly',
  rejectedWith(found['updater-unknown-rid'], 'There is no pending update with this id'),
  found['updater-unknown-rid'],
)
process.exit(failed === 0 ? 0 : 1)
