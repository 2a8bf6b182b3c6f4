import { act, cleanup, render, screen, waitFor } from '@testing-library/react'
import userEvent from '@testing-library/user-event'
import { toast } from 'sonner'
import { afterEach, describe, expect, it, vi } from 'vitest'
import { checkForUpdate } from '@/lib/desktop-shell'
import type { ShellInternals } from '@/shell/bridge'
import { UPDATE_CHECK_INTERVAL_MS } from './update-progress'
import { UpdateNotifier } from './UpdateNotifier'
import '@/lib/i18n'

type Send = (message: unknown) => void

// The real checks, counted, so a test can say that none was made.
vi.mock('@/lib/desktop-shell', async (actual) => {
  const shell = await actual<typeof import('@/lib/desktop-shell')>()
  return { ...shell, checkForUpdate: vi.fn(shell.checkForUpdate) }
})

/** The shell's bridge with an updater offering `versions` in turn and a download the test drives. */
function installShell(versions: (string | null)[], restart: () => unknown = () => null) {
  const callbacks = new Map<number, (payload: unknown) => void>()
  const downloads: { send: Send; finish: () => void; fail: (error: string) => void }[] = []
  let checks = 0
  const invoke = vi.fn(async (command: string, args: Record<string, unknown> = {}) => {
    if (command === 'plugin:updater|check') {
      const version = versions[Math.min(checks++, versions.length - 1)]
      return version
        ? { rid: 1, currentVersion: '1.0.0', version, date: null, body: 'Notes', rawJson: {} }
        : null
    }
    if (command === 'plugin:updater|download_and_install') {
      const channel = (args.onEvent as { id: number }).id
      return new Promise<void>((resolve, reject) => {
        downloads.push({
          send: (message) => act(() => callbacks.get(channel)!(message)),
          finish: resolve,
          fail: (error) => reject(error),
        })
      })
    }
    if (command === 'plugin:process|restart') return restart()
    throw new Error(`Command ${command} not found`)
  })
  const bridge: ShellInternals = {
    invoke,
    transformCallback: (callback) => {
      const id = callbacks.size + 1
      callbacks.set(id, callback)
      return id
    },
    unregisterCallback: () => {},
  }
  window.__SHELL_INTERNALS__ = bridge
  return { invoke, downloads, checks: () => checks }
}

afterEach(() => {
  cleanup()
  vi.useRealTimers()
  vi.restoreAllMocks()
  delete window.__SHELL_INTERNALS__
})

describe('UpdateNotifier', () => {
  it('downloads with progress, then restarts the program', async () => {
    const user = userEvent.setup()
    const { invoke, downloads } = installShell(['1.1.0'])
    render(<UpdateNotifier />)
    expect(await screen.findByText('Version 1.1.0 is ready to install')).toBeVisible()
    await user.click(screen.getByRole('button', { name: 'Update now' }))
    await waitFor(() => expect(downloads).toHaveLength(1))
    const download = downloads[0]!
    download.send({ event: 'Started', data: { contentLength: 2_097_152 } })
    download.send({ event: 'Progress', data: { chunkLength: 1_048_576 } })
    expect(screen.getByText('50% - 1 MB / 2 MB')).toBeVisible()
    expect(screen.getByRole('button', { name: 'Dismiss' })).toBeDisabled()
    download.send({ event: 'Progress', data: { chunkLength: 1_048_576 } })
    download.send({ event: 'Finished' })
    await act(async () => download.finish())
    expect(screen.getByText('Update installed! Restart to apply.')).toBeVisible()
    await user.click(screen.getByRole('button', { name: 'Restart now' }))
    await waitFor(() => expect(invoke).toHaveBeenCalledWith('plugin:process|restart', {}))
  })

  it('shows a refused download with Retry and the toast, and retries', async () => {
    const user = userEvent.setup()
    const error = vi.spyOn(toast, 'error')
    vi.spyOn(console, 'error').mockImplementation(() => {})
    const { downloads } = installShell(['1.1.0'])
    render(<UpdateNotifier />)
    await user.click(await screen.findByRole('button', { name: 'Update now' }))
    await waitFor(() => expect(downloads).toHaveLength(1))
    downloads[0]!.send({ event: 'Started', data: { contentLength: null } })
    expect(screen.getByText('0%')).toBeVisible()
    // The shell reports the download finished before it checks the signature.
    downloads[0]!.send({ event: 'Finished' })
    expect(screen.queryByText('Update installed! Restart to apply.')).toBeNull()
    const refusal = 'The update was refused: the file does not match its signature'
    await act(async () => downloads[0]!.fail(refusal))
    expect(await screen.findByText(refusal)).toBeVisible()
    expect(error).toHaveBeenCalledWith('Update download failed', { description: refusal })
    expect(screen.queryByRole('button', { name: 'Restart now' })).toBeNull()
    await user.click(screen.getByRole('button', { name: 'Retry' }))
    await waitFor(() => expect(downloads).toHaveLength(2))
  })

  it('stays hidden after Later until an hourly check offers another version', async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true })
    const user = userEvent.setup({ advanceTimers: vi.advanceTimersByTime })
    const { checks } = installShell(['1.1.0', '1.1.0', '1.2.0'])
    render(<UpdateNotifier />)
    await user.click(await screen.findByRole('button', { name: 'Later' }))
    expect(screen.queryByRole('status')).toBeNull()
    await act(async () => vi.advanceTimersByTimeAsync(UPDATE_CHECK_INTERVAL_MS))
    expect(checks()).toBe(2)
    expect(screen.queryByRole('status')).toBeNull()
    await act(async () => vi.advanceTimersByTimeAsync(UPDATE_CHECK_INTERVAL_MS))
    expect(await screen.findByText('Version 1.2.0 is ready to install')).toBeVisible()
  })

  it('says on the card why "Restart now" was refused, and restarts when asked again', async () => {
    const user = userEvent.setup()
    vi.spyOn(console, 'error').mockImplementation(() => {})
    const refusals = ['Command plugin:process|restart not allowed by ACL', '']
    const { invoke, downloads } = installShell(['1.1.0'], () => {
      if (refusals.length) throw refusals.shift()
      return null
    })
    render(<UpdateNotifier />)
    await user.click(await screen.findByRole('button', { name: 'Update now' }))
    await waitFor(() => expect(downloads).toHaveLength(1))
    await act(async () => downloads[0]!.finish())
    const restart = screen.getByRole('button', { name: 'Restart now' })
    await user.click(restart)
    expect(await screen.findByRole('alert')).toHaveTextContent(
      'Restart failed: Command plugin:process|restart not allowed by ACL',
    )
    await user.click(restart)
    await waitFor(() =>
      expect(screen.getByRole('alert')).toHaveTextContent('The program could not be restarted'),
    )
    await user.click(restart)
    await waitFor(() => expect(screen.queryByRole('alert')).toBeNull())
    expect(invoke.mock.calls.filter(([command]) => command === 'plugin:process|restart')).toHaveLength(3)
  })

  it('shows nothing and asks nothing outside the desktop shell', async () => {
    vi.mocked(checkForUpdate).mockClear()
    const { container } = render(<UpdateNotifier />)
    await act(async () => {})
    expect(container).toBeEmptyDOMElement()
    expect(checkForUpdate).not.toHaveBeenCalled()
  })
})
