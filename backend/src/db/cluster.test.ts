import { spawn } from 'node:child_process'
import { chmodSync, mkdtempSync, rmSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { afterAll, describe, expect, it } from 'vitest'
import { PostgresCluster } from './cluster'

const root = mkdtempSync(join(tmpdir(), 'tarmelo-watch-'))
// The postgres system user must pass through to its folders when the tests run as root.
chmodSync(root, 0o711)
const cluster = new PostgresCluster({
  dataDir: join(root, 'data'),
  socketDir: join(root, 'run'),
  port: 5432,
  listenOnLoopback: false,
  throwaway: true,
})

afterAll(async () => {
  if (await cluster.running()) await cluster.stop()
  rmSync(root, { recursive: true, force: true })
})

async function stopped(): Promise<boolean> {
  for (let i = 0; i < 300; i++) {
    if (!(await cluster.running())) return true
    await new Promise((r) => setTimeout(r, 200))
  }
  return false
}

describe('the cluster watcher', () => {
  it(
    'stops the cluster its owner left running, even after a manual restart',
    { timeout: 180_000 },
    async () => {
      const owner = spawn('sleep', ['600'], { stdio: 'ignore' })
      await cluster.start()
      cluster.stopWhenProcessEnds(owner.pid!)
      // Someone restarts the server by hand while the owner runs: it comes back with a new id.
      await cluster.stop()
      await cluster.start()
      expect(await cluster.running()).toBe(true)

      owner.kill('SIGKILL')
      expect(await stopped()).toBe(true)
    },
  )
})
