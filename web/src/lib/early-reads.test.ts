import { afterEach, describe, expect, it, vi } from 'vitest'
import { fetchTakingEarlyReads, startEarlyRead } from './early-reads'

const ADDRESS = 'http://127.0.0.1:54321/rest/v1/kb_columns?select=id&flow_id=eq.1'
const asked = (token: string, method = 'GET') => ({ method, headers: { Authorization: `Bearer ${token}` } })

afterEach(() => {
  delete globalThis.__earlyReads
  vi.unstubAllGlobals()
})

describe('a read the page started early', () => {
  it.each<[string, () => Promise<Response>, [string, RequestInit], 'early' | 'server']>([
    [
      'answers the same address under the same token',
      async () => Response.json(['early']),
      [ADDRESS, asked('t1')],
      'early',
    ],
    [
      'is not taken under another token',
      async () => Response.json(['early']),
      [ADDRESS, asked('t2')],
      'server',
    ],
    [
      'is not taken for another address',
      async () => Response.json(['early']),
      [`${ADDRESS}0`, asked('t1')],
      'server',
    ],
    [
      'is not taken for a write',
      async () => Response.json(['early']),
      [ADDRESS, asked('t1', 'POST')],
      'server',
    ],
    [
      'that the server refused leaves the read to the server',
      async () => new Response('', { status: 401 }),
      [ADDRESS, asked('t1')],
      'server',
    ],
    [
      'that failed leaves the read to the server',
      () => Promise.reject(new TypeError('offline')),
      [ADDRESS, asked('t1')],
      'server',
    ],
  ])('%s', async (_name, early, [address, init], answeredBy) => {
    const fetches = vi.fn<typeof fetch>(early)
    vi.stubGlobal('fetch', fetches)
    startEarlyRead(ADDRESS, 't1', { apikey: 'key' })
    fetches.mockImplementation(async () => Response.json(['server']))
    const answer = await fetchTakingEarlyReads(address, init)
    expect(await answer.json()).toEqual([answeredBy])
    expect(fetches.mock.calls[0]).toEqual([
      ADDRESS,
      { headers: { apikey: 'key', Authorization: 'Bearer t1' } },
    ])
  })

  it('answers once: the next read of the address asks the server', async () => {
    const fetches = vi.fn<typeof fetch>(async () => Response.json(['early']))
    vi.stubGlobal('fetch', fetches)
    startEarlyRead(ADDRESS, 't1', {})
    fetches.mockImplementation(async () => Response.json(['server']))
    const first = await fetchTakingEarlyReads(ADDRESS, asked('t1'))
    const second = await fetchTakingEarlyReads(ADDRESS, asked('t1'))
    expect([await first.json(), await second.json()]).toEqual([['early'], ['server']])
    expect(fetches).toHaveBeenCalledTimes(2)
  })
})
