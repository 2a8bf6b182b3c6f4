import { describe, expect, it } from 'vitest'
import { FairShare } from './fair-share'

/** Asks for a slot and records the key when it is granted. */
function ask(share: FairShare, key: string, granted: string[]): Promise<() => void> {
  return share.acquire(key).then((release) => {
    granted.push(key)
    return release
  })
}

const settle = () => new Promise((resolve) => setImmediate(resolve))

describe('fair share of the pool', () => {
  it('keeps one key to its share while another key still gets a free slot', async () => {
    const share = new FairShare(4, 2)
    const granted: string[] = []
    const flood = [1, 2, 3, 4, 5].map(() => ask(share, 'flood', granted))
    const other = ask(share, 'other', granted)
    await settle()
    expect(granted).toEqual(['flood', 'flood', 'other'])
    ;(await other)()
    ;(await flood[0]!)()
    await settle()
    expect(granted).toEqual(['flood', 'flood', 'other', 'flood'])
  })

  it('serves waiting keys in turn, not in the order their requests came', async () => {
    const share = new FairShare(2, 2)
    const granted: string[] = []
    const first = [ask(share, 'a', granted), ask(share, 'a', granted)]
    const waiting = [
      ...[1, 2, 3].map(() => ask(share, 'a', granted)),
      ask(share, 'b', granted),
      ask(share, 'c', granted),
    ]
    await settle()
    for (const slot of first) (await slot)()
    await settle()
    expect(granted).toEqual(['a', 'a', 'a', 'b'])
    for (const slot of waiting.slice(0, 1).concat(waiting.slice(3, 4))) (await slot)()
    await settle()
    expect(granted).toEqual(['a', 'a', 'a', 'b', 'c', 'a'])
  })

  it('refuses a slot given back twice', async () => {
    const share = new FairShare(1, 1)
    const release = await share.acquire('a')
    release()
    expect(release).toThrow('a slot was given back twice')
    const again = await share.acquire('a')
    again()
  })
})
