import { render, screen, waitFor, within } from '@testing-library/react'
import userEvent from '@testing-library/user-event'
import { toast } from 'sonner'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import type { ShortcutBinding, ShortcutId } from '@/lib/shortcuts'
import { useShortcutStore } from '@/stores/shortcut-store'
import { KeyboardShortcutsSettings } from './KeyboardShortcutsSettings'
import '@/lib/i18n'

vi.mock('sonner', () => ({ toast: { success: vi.fn(), error: vi.fn(), warning: vi.fn() } }))

// The store's writers, with the profile write replaced: a saved binding lands in the store.
const update = vi.fn(async (id: ShortcutId, binding: ShortcutBinding) => {
  useShortcutStore.setState((state) => ({ shortcuts: { ...state.shortcuts, [id]: binding } }))
})
const resetOne = vi.fn(async (id: ShortcutId) => {
  useShortcutStore.setState((state) => {
    const { [id]: _gone, ...rest } = state.shortcuts
    return { shortcuts: rest }
  })
})

beforeEach(() => {
  useShortcutStore.setState({
    shortcuts: {},
    userId: 'me',
    isInitialized: true,
    updateShortcut: update,
    resetShortcut: resetOne,
  })
})
afterEach(() => {
  vi.clearAllMocks()
  useShortcutStore.getState().clearStore()
})

const rowOf = (id: ShortcutId) => document.querySelector<HTMLElement>(`[data-shortcut="${id}"]`)!

async function record(id: ShortcutId, keys: string) {
  const user = userEvent.setup()
  await user.click(within(rowOf(id)).getByRole('button', { name: /Ctrl|Alt|⌘|Press keys/ }))
  await user.keyboard(keys)
  return user
}

describe('keyboard shortcut settings', () => {
  it("refuses another action's binding, warns with its name and keeps recording", async () => {
    render(<KeyboardShortcutsSettings />)
    await record('sidebar_toggle', '{Alt>}m{/Alt}')
    expect(within(rowOf('sidebar_toggle')).getByRole('alert')).toHaveTextContent(
      'This shortcut is already in use',
    )
    expect(toast.warning).toHaveBeenCalledWith('Shortcut conflict', {
      description: 'Already used by: Record Voice Message',
    })
    expect(update).not.toHaveBeenCalled()
    expect(rowOf('sidebar_toggle').querySelector('[data-recording="true"]')).not.toBeNull()
  })

  it.each([
    ['a key without a modifier', 'm', 'Shortcut needs at least one modifier key'],
    ['a formatting key', '{Control>}b{/Control}', 'This shortcut is reserved for text formatting'],
  ])('refuses %s', async (_name, keys, message) => {
    render(<KeyboardShortcutsSettings />)
    await record('voice_record', keys)
    expect(within(rowOf('voice_record')).getByRole('alert')).toHaveTextContent(message)
    expect(update).not.toHaveBeenCalled()
  })

  it('saves a free combination, then resets it, with the reset buttons following the defaults', async () => {
    render(<KeyboardShortcutsSettings />)
    const resetRow = () => within(rowOf('voice_record')).getByRole('button', { name: 'Reset' })
    const resetAll = () => screen.getByText('Reset All to Defaults').closest('button')
    expect(resetRow()).toBeDisabled()
    expect(resetAll()).toHaveClass('invisible')

    const user = await record('voice_record', '{Alt>}{Shift>}j{/Shift}{/Alt}')
    expect(update).toHaveBeenCalledWith('voice_record', { key: 'j', modifiers: { alt: true, shift: true } })
    await waitFor(() => expect(toast.success).toHaveBeenCalledWith('Shortcut saved'))
    expect(resetRow()).toBeEnabled()
    expect(resetAll()).not.toHaveClass('invisible')

    await user.click(resetRow())
    expect(resetOne).toHaveBeenCalledWith('voice_record')
    await waitFor(() => expect(resetRow()).toBeDisabled())
  })

  it("accepts the action's own binding again", async () => {
    render(<KeyboardShortcutsSettings />)
    await record('voice_record', '{Alt>}m{/Alt}')
    expect(update).toHaveBeenCalledWith('voice_record', { key: 'm', modifiers: { alt: true } })
  })

  it('Escape stops recording and keeps the binding', async () => {
    render(<KeyboardShortcutsSettings />)
    await record('voice_record', '{Escape}')
    expect(rowOf('voice_record').querySelector('[data-recording="true"]')).toBeNull()
    expect(update).not.toHaveBeenCalled()
  })

  it('tells a failed save with its reason', async () => {
    update.mockRejectedValueOnce(new Error('profile not written'))
    vi.spyOn(console, 'error').mockImplementation(() => undefined)
    render(<KeyboardShortcutsSettings />)
    await record('voice_record', '{Alt>}{Shift>}j{/Shift}{/Alt}')
    await waitFor(() =>
      expect(toast.error).toHaveBeenCalledWith('Failed to save shortcut', {
        description: 'profile not written',
      }),
    )
  })
})
