import { readdirSync, readFileSync } from 'node:fs'
import { getPriority } from 'node:os'
import { Worker } from 'node:worker_threads'
import { afterEach, describe, expect, it, vi } from 'vitest'
import { passwords } from './password-hashing'

// The first job starts the worker threads, which takes a while on a busy machine.
vi.setConfig({ testTimeout: 60_000 })
afterEach(() => vi.restoreAllMocks())

describe('password hashing', () => {
  it('hashes with cost 10 and checks passwords against the hash', async () => {
    const hash = await passwords.hash('right-password')
    expect(hash).toMatch(/^\$2b\$10\$.{53}$/)
    const checks = await Promise.all(
      ['right-password', 'wrong-password', 'right-passwor', ''].map((p) => passwords.compare(p, hash)),
    )
    expect(checks).toEqual([true, false, false, false])
  })

  it('checks a password without a stored hash against a real hash, and refuses it', async () => {
    const sent = vi.spyOn(Worker.prototype, 'postMessage')
    expect(await passwords.compare('any-password', null)).toBe(false)
    expect(sent).toHaveBeenLastCalledWith({
      op: 'compare',
      password: 'any-password',
      hash: expect.stringMatching(/^\$2b\$10\$.{53}$/),
    })
  })

  it.runIf(process.platform === 'linux')(
    'hashes on threads at the lowest priority while the thread that asks keeps its own',
    async () => {
      await passwords.hash('any-password')
      const niceValues = readdirSync('/proc/self/task').map((tid) => {
        const stat = readFileSync(`/proc/self/task/${tid}/stat`, 'utf8')
        return Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[16])
      })
      expect(niceValues).toContain(19)
      expect(getPriority(0)).toBe(0)
    },
  )
})
