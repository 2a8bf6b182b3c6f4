import { afterEach, describe, expect, it, vi } from 'vitest'
import type { ShellInternals } from './bridge'
import { getStartupLinks, onOpenUrl } from './deep-link'
import { isPermissionGranted, requestPermission, sendNotification } from './notification'
import { openWithSystem } from './open'
import { relaunch } from './process'

function installBridge(answer: (command: string, args: Record<string, unknown>) => unknown = () => null) {
  const callbacks = new Map<number, (payload: unknown) => void>()
  const invoke = vi.fn(async (command: string, args: Record<string, unknown> = {}) => answer(command, args))
  const bridge: ShellInternals = {
    invoke,
    transformCallback: (callback) => {
      const id = callbacks.size + 100
      callbacks.set(id, callback)
      return id
    },
    unregisterCallback: (id) => void callbacks.delete(id),
  }
  window.__SHELL_INTERNALS__ = bridge
  return { invoke, callbacks }
}

afterEach(() => {
  delete window.__SHELL_INTERNALS__
})

describe('deep links', () => {
  it('asks the program for its start-up links by the plain command name', async () => {
    const { invoke } = installBridge(() => ['tarmelo://auth/callback?code=abc'])
    expect(await getStartupLinks()).toEqual(['tarmelo://auth/callback?code=abc'])
    expect(invoke).toHaveBeenCalledWith('get_startup_deeplink', {})
  })

  it('follows new links through the event service and stops again', async () => {
    const { invoke, callbacks } = installBridge((command) => (command === 'plugin:event|listen' ? 7 : null))
    const received: string[][] = []
    const stop = await onOpenUrl((urls) => received.push(urls))

    expect(invoke).toHaveBeenCalledWith('plugin:event|listen', {
      event: 'deep-link://new-url',
      target: { kind: 'Any' },
      handler: 100,
    })
    callbacks.get(100)?.({
      event: 'deep-link://new-url',
      id: 7,
      payload: ['tarmelo://auth/confirm?type=signup'],
    })
    expect(received).toEqual([['tarmelo://auth/confirm?type=signup']])

    await stop()
    expect(invoke).toHaveBeenLastCalledWith('plugin:event|unlisten', {
      event: 'deep-link://new-url',
      eventId: 7,
    })
    expect(callbacks.size).toBe(0)
  })
})

describe('other services', () => {
  it.each([
    [
      'open',
      () => openWithSystem('https://accounts.example.com/o'),
      'plugin:shell|open',
      { path: 'https://accounts.example.com/o' },
    ],
    ['restart', () => relaunch(), 'plugin:process|restart', {}],
    ['permission', () => isPermissionGranted(), 'plugin:notification|is_permission_granted', {}],
    ['request', () => requestPermission(), 'plugin:notification|request_permission', {}],
    [
      'notify',
      () => sendNotification({ title: 'Ada', body: 'Hello' }),
      'plugin:notification|notify',
      { options: { title: 'Ada', body: 'Hello' } },
    ],
  ])('%s sends %s', async (_name, call, command, args) => {
    const { invoke } = installBridge()
    await call()
    expect(invoke).toHaveBeenCalledWith(command, args)
  })

  it('reads an unanswered permission as not granted', async () => {
    installBridge(() => null)
    expect(await isPermissionGranted()).toBe(false)
  })
})
