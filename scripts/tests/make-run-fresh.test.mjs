// `make run` as a newcomer's first command: in a copy of the checkout without node_modules, and
// without a display, it installs what is missing, builds the web app, starts the real backend and
// serves the web app; the test stops it once it says where the web app is. The copy takes what
// git would check out, with the working tree's changes.
import assert from 'node:assert/strict'
import { execFileSync, spawn } from 'node:child_process'
import { chmodSync, existsSync, mkdtempSync, rmSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { after, before, describe, test } from 'node:test'
import { fileURLToPath } from 'node:url'
import { freePort } from './free-port.mjs'

const root = fileURLToPath(new URL('../..', import.meta.url))
// An install and a web build on a busy machine; only there so a hang cannot stall the run.
const PATIENCE_MS = 20 * 60_000
const READY = /the web app is at http:\/\/127\.0\.0\.1:\d+, open it in a browser/

/** The checkout's files as git sees them (tracked and new, not ignored), copied into `into`. */
function copyCheckout(into) {
  const files = execFileSync('git', ['ls-files', '-z', '--cached', '--others', '--exclude-standard'], {
    cwd: root,
    maxBuffer: 64 * 1024 * 1024,
  })
    .toString()
    .split('\0')
    .filter((file) => file && existsSync(join(root, file)))
  const archive = execFileSync('tar', ['-cf', '-', '--null', '-T', '-'], {
    cwd: root,
    input: files.join('\0'),
    maxBuffer: 1024 * 1024 * 1024,
  })
  execFileSync('tar', ['-xf', '-'], { cwd: into, input: archive })
}

async function healthy(url) {
  try {
    return (await fetch(`${url}/auth/v1/health`)).ok
  } catch {
    return false
  }
}

describe('make run in a fresh copy', () => {
  let folder
  let output = ''
  let ended
  let backendAnswered = false

  before(async () => {
    folder = mkdtempSync(join(tmpdir(), 'tarmelo-fresh-'))
    // The backend's database runs as the postgres user, which must pass through to its folder.
    chmodSync(folder, 0o755)
    copyCheckout(folder)
    const [port, pgPort, webPort] = [await freePort(), await freePort(), await freePort()]
    const env = { ...process.env, PORT: String(port), TARMELO_PG_PORT: String(pgPort) }
    env.TARMELO_RUN_WEB_PORT = String(webPort)
    for (const name of ['DISPLAY', 'WAYLAND_DISPLAY', 'MAKEFLAGS', 'MFLAGS', 'MAKELEVEL', 'HOST'])
      delete env[name]
    const child = spawn('make', ['run'], {
      cwd: folder,
      detached: true,
      stdio: ['ignore', 'pipe', 'pipe'],
      env,
    })
    child.stdout.on('data', (chunk) => (output += chunk))
    child.stderr.on('data', (chunk) => (output += chunk))
    ended = new Promise((resolve) => child.on('close', (code, signal) => resolve({ code, signal })))
    let done = false
    void ended.then(() => (done = true))
    // Ready once it says where the web app is: it says so only after the backend answered.
    const deadline = Date.now() + PATIENCE_MS
    while (!done && Date.now() < deadline && !READY.test(output))
      await new Promise((resolve) => setTimeout(resolve, 1000))
    backendAnswered = await healthy(`http://127.0.0.1:${port}`)
    // What Ctrl-C does: SIGINT to every process of the terminal's foreground group.
    if (!done) process.kill(-child.pid, 'SIGINT')
    await ended
  })
  after(() => folder && rmSync(folder, { recursive: true, force: true }))

  test('installs, builds the web app, starts the backend and serves the web app; Ctrl-C ends it', async () => {
    assert.match(output, /^setup: npm ci$/m)
    assert.match(output, /^\[1\/1\] the web app$/m)
    assert.match(output, /^backend: listening on /m)
    assert.match(output, READY)
    assert.ok(backendAnswered, 'the backend answered while the web app was served')
    assert.equal(output.trim().split('\n').at(-1), 'stopped', output)
    assert.doesNotMatch(output, /Error|\*\*\*|Cannot find package/)
    // make passes Ctrl-C on to itself once its recipe has ended, as a terminal expects.
    assert.deepEqual(await ended, { code: null, signal: 'SIGINT' })
  })
})
