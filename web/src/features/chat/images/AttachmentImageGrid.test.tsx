import { render, screen } from '@testing-library/react'
import userEvent from '@testing-library/user-event'
import { Direction } from 'radix-ui'
import { describe, expect, it } from 'vitest'
import '@/lib/i18n'
import type { MessageAttachment } from '@/features/chat/api/chat-types'
import { AttachmentImageGrid } from './AttachmentImageGrid'

const image = (n: number): MessageAttachment => ({
  id: `a${n}`,
  message_id: 'm1',
  storage_path: `m1/${n}.png`,
  public_url: `https://files.test/${n}.png`,
  file_name: `photo-${n}.png`,
  file_type: 'image/png',
  file_size: 100,
  width: 10,
  height: 10,
  transcript: null,
})

describe('image viewer', () => {
  it.each([
    ['ltr', 'ArrowRight', '2 / 3'],
    ['ltr', 'ArrowLeft', '3 / 3'],
    ['rtl', 'ArrowLeft', '2 / 3'],
    ['rtl', 'ArrowRight', '3 / 3'],
  ] as const)('in %s text %s from the first image shows %s', async (dir, key, position) => {
    const user = userEvent.setup()
    render(
      <Direction.Provider dir={dir}>
        <AttachmentImageGrid attachments={[image(1), image(2), image(3)]} />
      </Direction.Provider>,
    )
    await user.click(screen.getByRole('button', { name: 'photo-1.png' }))
    expect(await screen.findByText('1 / 3')).toBeInTheDocument()
    await user.keyboard(`{${key}}`)
    expect(screen.getByText(position)).toBeInTheDocument()
  })

  it('goes back and on with its buttons, round the ends', async () => {
    const user = userEvent.setup()
    render(<AttachmentImageGrid attachments={[image(1), image(2)]} />)
    await user.click(screen.getByRole('button', { name: 'photo-2.png' }))
    await user.click(await screen.findByRole('button', { name: 'Next image' }))
    expect(screen.getByText('1 / 2')).toBeInTheDocument()
    await user.click(screen.getByRole('button', { name: 'Previous image' }))
    expect(screen.getByRole('img', { name: 'photo-2.png' })).toBeInTheDocument()
  })
})
