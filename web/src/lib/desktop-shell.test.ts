import { afterEach, describe, expect, it, vi } from 'vitest'
import type { ShellInternals } from '@/shell/bridge'
import {
  checkForUpdate,
  getAppVersion,
  isDesktopMac,
  isDesktopShell,
  isMacPlatform,
  setBadgeCount,
  type UpdateDownloadEvent,
} from './desktop-shell'

type Answer = (args: Record<string, unknown>) => unknown

/** A stand-in for the shell's bridge object that records every command. */
function installBridge(answers: Record<string, Answer> = {}) {
  const callbacks = new Map<number, (payload: unknown) => void>()
  let nextId = 1
  const invoke = vi.fn(async (command: string, args: Record<string, unknown> = {}) => {
    const answer = answers[command]
    if (!answer) throw new Error(`Command ${command} not allowed by ACL`)
    return answer(args)
  })
  const bridge: ShellInternals = {
    invoke,
    transformCallback: (callback) => {
      const id = nextId++
      callbacks.set(id, callback)
      return id
    },
    unregisterCallback: (id) => void callbacks.delete(id),
    metadata: { currentWindow: { label: 'main' } },
  }
  window.__SHELL_INTERNALS__ = bridge
  return { invoke, callbacks }
}

function setPlatform(platform: string, userAgent = 'Mozilla/5.0') {
  vi.spyOn(navigator, 'platform', 'get').mockReturnValue(platform)
  vi.spyOn(navigator, 'userAgent', 'get').mockReturnValue(userAgent)
}

afterEach(() => {
  delete window.__SHELL_INTERNALS__
  delete window.__SHELL__
})

describe('in a browser', () => {
  it('answers neutral values and sends nothing', async () => {
    const log = vi.spyOn(console, 'error').mockImplementation(() => {})
    expect(isDesktopShell()).toBe(false)
    expect(await getAppVersion()).toBeNull()
    expect(await checkForUpdate()).toEqual({ available: false })
    await expect(setBadgeCount(5)).resolves.toBeUndefined()
    expect(log).not.toHaveBeenCalled()
  })

  it('is never a desktop Mac, even on a Mac', () => {
    setPlatform('MacIntel')
    expect(isMacPlatform()).toBe(true)
    expect(isDesktopMac()).toBe(false)
  })
})

describe('platform detection', () => {
  it.each([
    ['MacIntel', 'Mozilla/5.0 (Macintosh)', true],
    ['', 'Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0)', true],
    ['Win32', 'Mozilla/5.0 (Windows NT 10.0; Win64; x64)', false],
    ['Linux x86_64', 'Mozilla/5.0 (X11; Linux x86_64)', false],
  ])('platform %j, agent %j: Mac %s', (platform, agent, mac) => {
    setPlatform(platform, agent)
    installBridge()
    expect(isMacPlatform()).toBe(mac)
    expect(isDesktopMac()).toBe(mac)
  })

  it('counts the global script interface alone as the shell', () => {
    window.__SHELL__ = {}
    expect(isDesktopShell()).toBe(true)
  })
})

describe('inside the shell', () => {
  it('asks the application service for the version', async () => {
    const { invoke } = installBridge({ 'plugin:app|version': () => '1.0.8' })
    expect(await getAppVersion()).toBe('1.0.8')
    expect(invoke).toHaveBeenCalledWith('plugin:app|version', {})
  })

  it('answers null when the version call fails', async () => {
    installBridge()
    expect(await getAppVersion()).toBeNull()
  })

  it.each([
    [3, { label: 'main', value: 3 }],
    [0, { label: 'main' }],
    [-2, { label: 'main' }],
    [Number.NaN, { label: 'main' }],
    [undefined, { label: 'main' }],
    [null, { label: 'main' }],
  ])('badge count %s sends %j', async (count, args) => {
    const { invoke } = installBridge({ 'plugin:window|set_badge_count': () => null })
    await setBadgeCount(count)
    expect(invoke).toHaveBeenCalledWith('plugin:window|set_badge_count', args)
  })

  it('logs a failed badge update without raising', async () => {
    installBridge()
    const log = vi.spyOn(console, 'error').mockImplementation(() => {})
    await expect(setBadgeCount(2)).resolves.toBeUndefined()
    expect(log).toHaveBeenCalledWith('Failed to set badge count:', expect.any(Error))
  })

  it('answers not available when no update is offered', async () => {
    installBridge({ 'plugin:updater|check': () => null })
    expect(await checkForUpdate()).toEqual({ available: false })
  })

  it('logs a failing update check once and answers not available', async () => {
    installBridge({
      'plugin:updater|check': () => {
        throw new Error('error sending request')
      },
    })
    const log = vi.spyOn(console, 'error').mockImplementation(() => {})
    expect(await checkForUpdate()).toEqual({ available: false })
    expect(log).toHaveBeenCalledTimes(1)
    expect(log).toHaveBeenCalledWith('Failed to check for updates:', expect.any(Error))
  })

  it('offers an update and downloads it with progress events in order', async () => {
    const events: UpdateDownloadEvent[] = [
      { event: 'Started', data: { contentLength: 300 } },
      { event: 'Progress', data: { chunkLength: 200 } },
      { event: 'Progress', data: { chunkLength: 100 } },
      { event: 'Finished' },
    ]
    const { invoke, callbacks } = installBridge({
      'plugin:updater|check': () => ({
        rid: 42,
        currentVersion: '1.0.8',
        version: '1.1.0',
        date: null,
        body: 'Faster boards',
        rawJson: {},
      }),
      'plugin:updater|download_and_install': (args) => {
        const channel = JSON.parse(JSON.stringify(args.onEvent)) as string
        const id = Number(channel.replace('__CHANNEL__:', ''))
        for (const event of events) callbacks.get(id)?.(event)
        return null
      },
    })

    const result = await checkForUpdate()
    if (!result.available) throw new Error('expected an update')
    expect(result).toMatchObject({ version: '1.1.0', body: 'Faster boards' })

    const received: UpdateDownloadEvent[] = []
    await result.download((event) => received.push(event))
    expect(received).toEqual(events)
    expect(invoke).toHaveBeenLastCalledWith('plugin:updater|download_and_install', {
      onEvent: expect.objectContaining({ id: expect.any(Number) }),
      rid: 42,
    })
    expect(callbacks.size).toBe(0)
  })

  it('downloads without a callback and passes the updater error to the caller', async () => {
    installBridge({
      'plugin:updater|check': () => ({
        rid: 7,
        currentVersion: '1.0.8',
        version: '2.0.0',
        date: null,
        body: null,
        rawJson: {},
      }),
      'plugin:updater|download_and_install': () => {
        throw new Error('signature verification failed')
      },
    })
    const result = await checkForUpdate()
    if (!result.available) throw new Error('expected an update')
    expect(result.body).toBe('')
    await expect(result.download()).rejects.toThrow('signature verification failed')
  })
})
