import { cleanup, renderHook, waitFor } from '@testing-library/react'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { useServiceWorker } from './useServiceWorker'

/** A browser's service worker container whose registration resolves (or fails) as asked. */
function installContainer(register: () => Promise<unknown>) {
  const container = Object.assign(new EventTarget(), {
    register: vi.fn(register),
    ready: Promise.resolve(),
    controller: null,
  })
  Object.defineProperty(navigator, 'serviceWorker', { value: container, configurable: true })
  return container
}

function registration() {
  return Object.assign(new EventTarget(), {
    scope: 'http://app/',
    installing: null,
    waiting: { postMessage: vi.fn() },
    update: vi.fn(async () => undefined),
  })
}

beforeEach(() => {
  for (const level of ['info', 'warn', 'error'] as const)
    vi.spyOn(console, level).mockImplementation(() => {})
})
afterEach(() => {
  cleanup()
  delete (navigator as { serviceWorker?: unknown }).serviceWorker
  delete window.__SHELL_INTERNALS__
})

describe('useServiceWorker', () => {
  it('registers /sw.js for the whole site and is ready once the worker is', async () => {
    const registered = registration()
    const container = installContainer(async () => registered)
    const { result } = renderHook(() => useServiceWorker())
    await waitFor(() => expect(result.current.isReady).toBe(true))
    expect(container.register).toHaveBeenCalledWith('/sw.js', { scope: '/' })
    expect(result.current).toMatchObject({ isSupported: true, registration: registered, error: null })
    result.current.skipWaiting()
    expect(registered.waiting.postMessage).toHaveBeenCalledWith({ type: 'SKIP_WAITING' })
  })

  it.each([
    ['an error', new Error('Bad script'), 'Bad script'],
    ['something else', 'nope', 'Registration failed'],
  ])(
    'keeps a failed registration as its error when it is %s, and is ready',
    async (_name, failure, message) => {
      installContainer(() => Promise.reject(failure))
      const { result } = renderHook(() => useServiceWorker())
      await waitFor(() => expect(result.current.isReady).toBe(true))
      expect(result.current.error?.message).toBe(message)
      expect(console.error).toHaveBeenCalledWith('[SW] Service worker registration failed:', failure)
    },
  )

  it('registers nothing in the desktop shell and is ready at once', () => {
    window.__SHELL_INTERNALS__ = {} as NonNullable<typeof window.__SHELL_INTERNALS__>
    const container = installContainer(async () => registration())
    const { result } = renderHook(() => useServiceWorker())
    expect(result.current.isReady).toBe(true)
    expect(container.register).not.toHaveBeenCalled()
  })

  it('does nothing in a browser without service workers', () => {
    const { result } = renderHook(() => useServiceWorker())
    expect(result.current).toMatchObject({ isSupported: false, isReady: false, registration: null })
    expect(console.warn).toHaveBeenCalledWith('[SW] Service workers are not supported in this browser')
  })

  it('raises a click message of the worker on the window until unmounted', async () => {
    const container = installContainer(async () => registration())
    const raised = vi.fn()
    window.addEventListener('sw-notification-click', raised)
    const { unmount } = renderHook(() => useServiceWorker())
    const message = { type: 'NOTIFICATION_CLICK', url: '/team', data: {} }
    container.dispatchEvent(new MessageEvent('message', { data: { type: 'OTHER' } }))
    container.dispatchEvent(new MessageEvent('message', { data: message }))
    expect(raised).toHaveBeenCalledTimes(1)
    expect((raised.mock.calls[0]![0] as CustomEvent).detail).toEqual(message)
    unmount()
    container.dispatchEvent(new MessageEvent('message', { data: message }))
    expect(raised).toHaveBeenCalledTimes(1)
    window.removeEventListener('sw-notification-click', raised)
  })
})
