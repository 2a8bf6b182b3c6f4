import { fireEvent, render, screen } from '@testing-library/react'
import { describe, expect, it, vi } from 'vitest'
import { switchTexts } from '@/lib/i18n'
import type { PendingImage } from './draft-store'
import { ChatInput } from './ChatInput'

const picture = (status: PendingImage['status'], ready: boolean): PendingImage => ({
  id: `${status}-${ready}`,
  file: new File([new Uint8Array([1])], 'shot.png', { type: 'image/png' }),
  preview: 'blob:preview',
  status,
  progress: ready ? 50 : 10,
  compressed: ready ? { blob: new Blob([new Uint8Array([1])]), width: 1, height: 1 } : undefined,
  // Re-encoded pictures fail only at upload.
  error: status === 'error' ? (ready ? 'Failed to upload image' : 'Failed to compress image') : undefined,
})

describe('sending pictures without text', () => {
  it.each([
    ['a picture still being re-encoded is sent once ready', [picture('compressing', false)], true],
    ['only a picture that failed never posts an empty message', [picture('error', false)], false],
    ['a picture whose upload failed is sent again', [picture('error', true)], true],
    [
      'a ready picture beside a failed one is sent',
      [picture('error', false), picture('pending', true)],
      true,
    ],
  ])('%s', (_name, images, sends) => {
    const onSubmit = vi.fn()
    render(
      <ChatInput
        value=""
        onChange={() => undefined}
        onSubmit={onSubmit}
        enableMarkdown
        enableImageUpload
        onImagesChange={() => undefined}
        pendingImages={images}
      />,
    )
    const send = screen.getByRole('button', { name: /Send/ })
    expect((send as HTMLButtonElement).disabled).toBe(!sends)
    fireEvent.keyDown(screen.getByRole('textbox'), { key: 'Enter' })
    expect(onSubmit).toHaveBeenCalledTimes(sends ? 1 : 0)
    // A failed picture stays in the strip with its error, whatever is sent.
    if (images.some((image) => image.status === 'error')) expect(screen.getByText('Error')).toBeTruthy()
  })
})

describe('the composer menus', () => {
  function typing() {
    let value = ''
    const input = () => (
      <ChatInput
        value={value}
        onChange={(v) => (value = v)}
        onSubmit={() => undefined}
        enableMarkdown
        workspaceMembers={[
          { id: 'u1', full_name: 'Bea Rossi', username: 'bea', avatar_url: null },
          { id: 'u2', full_name: 'Ben Ode', username: 'ben', avatar_url: null },
        ]}
      />
    )
    const { rerender } = render(input())
    const box = screen.getByRole('textbox') as HTMLTextAreaElement
    const type = (text: string) => {
      fireEvent.change(box, { target: { value: text, selectionStart: text.length } })
      rerender(input())
    }
    return { type, box, value: () => value }
  }

  it('draws each command with its own icon, selects on hover and inserts on a click', () => {
    const { type, value } = typing()
    type('/')
    const rows = screen.getAllByRole('option')
    expect(rows.map((row) => row.querySelector('svg')?.getAttribute('data-icon'))).toEqual([
      'text',
      'bold',
      'italic',
      'bullet',
      'numbered',
      'quote',
    ])
    expect(rows[0]).toHaveAttribute('aria-selected', 'true')
    fireEvent.pointerMove(rows[2]!)
    expect(screen.getByRole('option', { name: /Italic/ })).toHaveAttribute('aria-selected', 'true')
    fireEvent.click(screen.getByRole('option', { name: /Italic/ }))
    expect(value()).toBe('*italic*')
  })

  it('moves the mention selection with the keys of the text box and closes on a press outside', () => {
    const { type, box } = typing()
    type('@')
    type('@b')
    expect(screen.getAllByRole('option').map((row) => row.textContent)).toEqual([
      expect.stringContaining('Bea Rossi'),
      expect.stringContaining('Ben Ode'),
    ])
    fireEvent.keyDown(box, { key: 'ArrowDown' })
    expect(screen.getByRole('option', { name: /Ben Ode/ })).toHaveAttribute('aria-selected', 'true')
    fireEvent.mouseDown(document.body)
    expect(screen.queryByRole('option')).toBeNull()
  })
})

describe('in the user’s language', () => {
  it('labels its buttons and menus in French', async () => {
    await switchTexts('fr')
    try {
      let value = ''
      const input = () => (
        <ChatInput value={value} onChange={(v) => (value = v)} onSubmit={() => undefined} enableMarkdown />
      )
      const { rerender } = render(input())
      const type = (text: string) => {
        fireEvent.change(screen.getByRole('textbox'), { target: { value: text } })
        rerender(input())
      }
      expect(screen.getByRole('button', { name: 'Gras' })).toBeInTheDocument()
      expect(screen.getByRole('button', { name: 'Mentionner quelqu’un' })).toBeInTheDocument()
      type('/')
      type('/gras')
      expect(screen.getByText('Blocs de base')).toBeInTheDocument()
      expect(screen.getByRole('option', { name: /Gras/ })).toBeInTheDocument()
      type('')
      type('@')
      type('@zo')
      expect(screen.getByText('Aucun membre trouvé pour « zo »')).toBeInTheDocument()
    } finally {
      await switchTexts('en')
    }
  })
})
