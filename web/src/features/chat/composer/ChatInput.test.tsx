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
