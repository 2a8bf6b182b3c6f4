import { cleanup, renderHook, waitFor } from '@testing-library/react'
import { toast } from 'sonner'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import type { ShellInternals } from '@/shell/bridge'
import { useDeepLinkHandler } from './useDeepLinkHandler'

const navigate = vi.fn()
vi.mock('@tanstack/react-router', () => ({ useNavigate: () => navigate }))

const TOKEN = 'secret-access-token'

/** The shell's bridge with a start-up answer; `emit` delivers a "deep-link://new-url" event. */
function installShell(startup: unknown, listen: () => unknown = () => 7) {
  let listening = false
  const callbacks = new Map<number, (payload: unknown) => void>()
  let listener = 0
  const invoke = vi.fn(async (command: string, args: Record<string, unknown> = {}) => {
    if (command === 'get_startup_deeplink') return startup
    if (command === 'plugin:event|listen') {
      listener = args.handler as number
      const id = listen()
      listening = true
      return id
    }
    if (command === 'plugin:event|unlisten') return null
    throw new Error(`Command ${command} not found`)
  })
  const bridge: ShellInternals = {
    invoke,
    transformCallback: (callback) => {
      const id = callbacks.size + 1
      callbacks.set(id, callback)
      return id
    },
    unregisterCallback: (id) => void callbacks.delete(id),
  }
  window.__SHELL_INTERNALS__ = bridge
  // The shell delivers an event only to a page that has subscribed to it.
  const emit = (urls: string[]) => {
    if (listening) callbacks.get(listener)!({ event: 'deep-link://new-url', id: 1, payload: urls })
  }
  /** Both native calls are answered and what they started has run. */
  const settled = async () => {
    await waitFor(() => {
      expect(invoke).toHaveBeenCalledWith('plugin:event|listen', expect.anything())
      expect(invoke).toHaveBeenCalledWith('get_startup_deeplink', expect.anything())
    })
    await new Promise((resolve) => setTimeout(resolve, 0))
  }
  return { invoke, emit, settled }
}

const logs = { info: vi.fn(), warn: vi.fn(), error: vi.fn() }
beforeEach(() => {
  navigate.mockReset()
  vi.spyOn(console, 'info').mockImplementation(logs.info)
  vi.spyOn(console, 'warn').mockImplementation(logs.warn)
  vi.spyOn(console, 'error').mockImplementation(logs.error)
})
afterEach(() => {
  cleanup()
  sessionStorage.clear()
  delete window.__SHELL_INTERNALS__
  vi.restoreAllMocks()
  Object.values(logs).forEach((log) => log.mockReset())
})

const logged = () =>
  JSON.stringify(
    Object.values(logs).flatMap((log) => log.mock.calls),
    (_k, v: unknown) => (v instanceof Error ? v.message : v),
  )

describe('useDeepLinkHandler', () => {
  it('opens the start-up link, replacing the history entry, and never logs its values', async () => {
    installShell([`tarmelo://auth/callback#access_token=${TOKEN}&refresh_token=r1&type=magiclink`])
    renderHook(() => useDeepLinkHandler())
    await waitFor(() => expect(navigate).toHaveBeenCalledTimes(1))
    const { href, replace } = navigate.mock.calls[0]![0] as { href: string; replace: boolean }
    expect(replace).toBe(true)
    const address = new URL(href, 'http://app')
    expect(address.pathname).toBe('/auth/callback')
    expect(Object.fromEntries(address.searchParams)).toEqual({
      access_token: TOKEN,
      refresh_token: 'r1',
      type: 'magiclink',
    })
    expect(logs.info).toHaveBeenCalledWith('Processing deep link:', '/auth/callback', [
      'access_token',
      'refresh_token',
      'type',
    ])
    expect(logged()).not.toContain(TOKEN)
  })

  it('does not open the start-up links again after a reload of the page', async () => {
    const { invoke, settled } = installShell(['tarmelo://auth/confirm?token_hash=h&type=magiclink'])
    const first = renderHook(() => useDeepLinkHandler())
    await waitFor(() => expect(navigate).toHaveBeenCalledTimes(1))
    first.unmount()
    invoke.mockClear()
    renderHook(() => useDeepLinkHandler())
    await settled()
    expect(navigate).toHaveBeenCalledTimes(1)
  })

  it.each([
    ['null', null],
    ['an empty list', []],
  ])('maps nothing and logs nothing when the start-up answer is %s', async (_name, startup) => {
    const { settled } = installShell(startup)
    renderHook(() => useDeepLinkHandler())
    await settled()
    expect(navigate).not.toHaveBeenCalled()
    expect(logs.info).not.toHaveBeenCalled()
  })

  it('maps every link of a later event in order, dropping unknown targets without their values', async () => {
    const error = vi.spyOn(toast, 'error')
    const { emit, settled } = installShell(null)
    renderHook(() => useDeepLinkHandler())
    await settled()
    emit([
      `tarmelo://evil/steal?token=${TOKEN}`,
      'not a link',
      'tarmelo://auth/confirm?token_hash=h&type=recovery',
    ])
    expect(navigate).toHaveBeenCalledTimes(1)
    expect(navigate).toHaveBeenCalledWith({ href: '/auth/confirm?token_hash=h&type=recovery', replace: true })
    expect(logs.warn).toHaveBeenCalledTimes(1)
    expect(error).toHaveBeenCalledWith('Failed to process callback', {
      description: 'The authentication link could not be processed',
    })
    expect(logged()).not.toContain(TOKEN)
    expect(logged()).not.toContain('evil')
  })

  it('opens a link handed over while the start-up links are read, after them', async () => {
    let answer: (links: string[]) => void = () => {}
    const startup = new Promise<string[]>((resolve) => (answer = resolve))
    const { invoke, emit } = installShell(startup)
    renderHook(() => useDeepLinkHandler())
    await waitFor(() => expect(invoke).toHaveBeenCalledWith('get_startup_deeplink', expect.anything()))
    emit(['tarmelo://auth/confirm?token_hash=later&type=magiclink'])
    expect(navigate).not.toHaveBeenCalled()
    answer(['tarmelo://auth/confirm?token_hash=first&type=magiclink'])
    await waitFor(() => expect(navigate).toHaveBeenCalledTimes(2))
    expect(navigate.mock.calls.map(([options]) => (options as { href: string }).href)).toEqual([
      '/auth/confirm?token_hash=first&type=magiclink',
      '/auth/confirm?token_hash=later&type=magiclink',
    ])
  })

  it('still opens a link handed over meanwhile when the start-up links cannot be read', async () => {
    let refuse: (error: Error) => void = () => {}
    const startup = new Promise<string[]>((_resolve, reject) => (refuse = reject))
    const { invoke, emit } = installShell(startup)
    renderHook(() => useDeepLinkHandler())
    await waitFor(() => expect(invoke).toHaveBeenCalledWith('get_startup_deeplink', expect.anything()))
    emit(['tarmelo://auth/callback?code=abc'])
    refuse(new Error('no deep-link service'))
    await waitFor(() =>
      expect(navigate).toHaveBeenCalledWith({ href: '/auth/callback?code=abc', replace: true }),
    )
    expect(logs.error).toHaveBeenCalledWith('Failed to set up deep link listener:', expect.any(Error))
  })

  it('tells the user when the shell refuses the subscription', async () => {
    const error = vi.spyOn(toast, 'error')
    installShell(null, () => {
      throw new Error('Command plugin:event|listen not allowed by ACL')
    })
    renderHook(() => useDeepLinkHandler())
    await waitFor(() =>
      expect(error).toHaveBeenCalledWith('Deep link setup failed', {
        description: 'OAuth callbacks may not work correctly',
      }),
    )
    expect(logs.error).toHaveBeenCalledWith('Failed to set up deep link listener:', expect.any(Error))
  })

  it('releases the subscription at unmount', async () => {
    const { invoke } = installShell(null)
    const { unmount } = renderHook(() => useDeepLinkHandler())
    await waitFor(() => expect(invoke).toHaveBeenCalledWith('plugin:event|listen', expect.anything()))
    unmount()
    await waitFor(() => expect(invoke).toHaveBeenCalledWith('plugin:event|unlisten', expect.anything()))
  })

  it('does nothing outside the desktop shell', async () => {
    renderHook(() => useDeepLinkHandler())
    await new Promise((resolve) => setTimeout(resolve, 0))
    expect(navigate).not.toHaveBeenCalled()
    expect(logged()).toBe('[]')
  })
})
