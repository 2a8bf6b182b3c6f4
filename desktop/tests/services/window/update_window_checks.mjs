// Reads what the update window test recorded and says which checks hold.
import { existsSync, readFileSync } from 'node:fs'
import { join } from 'node:path'

const [dir, sizeText, current, goodVersion, replayedVersion, tamperedVersion] = process.argv.slice(2)
const size = Number(sizeText)

const reports = (run) => {
  const found = {}
  const log = join(dir, `${run}.log`)
  if (!existsSync(log)) return found
  for (const line of readFileSync(log, 'utf8').split('\n')) {
    const at = line.indexOf('E2E {')
    if (at === -1) continue
    const { name, value } = JSON.parse(line.slice(at + 'E2E '.length))
    found[name] = value
  }
  return found
}
const marker = (name) => (existsSync(join(dir, name)) ? readFileSync(join(dir, name), 'utf8').trim() : '')

let failed = 0
const check = (what, ok, detail) => {
  console.log(`${ok ? 'ok' : 'not ok'} - ${what}${ok ? '' : `: ${JSON.stringify(detail)}`}`)
  if (!ok) failed += 1
}

const good = reports('good')
check('the page finished', good.done === true, good)
check(
  `the check offers ${goodVersion} over ${current}`,
  good.check?.ok &&
    good.check.value?.version === goodVersion &&
    good.check.value?.currentVersion === current &&
    typeof good.check.value?.rid === 'number',
  good.check,
)
check('the download installs', good.install?.ok === true, good.install)
const events = good.events ?? []
const progress = events.slice(1, -1)
check(
  'Started comes first with the length',
  events[0]?.event === 'Started' && events[0]?.data?.contentLength === size,
  events[0],
)
check('Finished comes last', events.at(-1)?.event === 'Finished', events.at(-1))
check(
  'Progress in between adds up to the file',
  progress.length > 0 &&
    progress.every((e) => e.event === 'Progress') &&
    progress.reduce((sum, e) => sum + e.data.chunkLength, 0) === size,
  progress.length,
)
check('the program file was replaced', marker('good.file') === 'replaced', marker('good.file'))

const replayed = reports('replayed')
check(
  `the earlier release is offered again as ${replayedVersion}`,
  replayed.check?.value?.version === replayedVersion,
  replayed.check,
)
check(
  'the replayed release is refused',
  replayed.install?.ok === false &&
    replayed.install.error ===
      `The update was refused: the file is signed for version ${goodVersion}, not ${replayedVersion}`,
  replayed.install,
)
check('the replay replaced nothing', marker('replayed.file') === 'unchanged', marker('replayed.file'))

const tampered = reports('tampered')
check('the tampered release is offered', tampered.check?.value?.version === tamperedVersion, tampered.check)
check(
  'the tampered file is refused',
  tampered.install?.ok === false &&
    tampered.install.error === 'The update was refused: the file does not match its signature',
  tampered.install,
)
check('nothing was replaced', marker('tampered.file') === 'unchanged', marker('tampered.file'))
process.exit(failed === 0 ? 0 : 1)
