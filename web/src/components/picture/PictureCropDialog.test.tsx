import { fireEvent, render, screen } from '@testing-library/react'
import { beforeEach, describe, expect, test, vi } from 'vitest'
import { toast } from 'sonner'
import '@/lib/i18n'
import { PictureCropDialog } from './PictureCropDialog'

vi.mock('sonner', () => ({ toast: { error: vi.fn(), success: vi.fn() } }))

const FIVE_MIB = 5 * 1024 * 1024

function choose(file: File) {
  render(
    <PictureCropDialog
      open
      onOpenChange={() => undefined}
      title="Upload Avatar"
      previewAlt="Avatar preview"
      shape="circle"
      save={() => Promise.resolve(true)}
    />,
  )
  fireEvent.change(screen.getByTestId('picture-file-input'), { target: { files: [file] } })
}

const sized = (bytes: number, type: string) => {
  const file = new File(['x'], 'picture', { type })
  Object.defineProperty(file, 'size', { value: bytes })
  return file
}

beforeEach(() => {
  vi.mocked(toast.error).mockClear()
  URL.createObjectURL = vi.fn(() => 'blob:picture')
  URL.revokeObjectURL = vi.fn()
})

describe('choosing a picture', () => {
  test.each([
    { name: 'exactly 5 MiB', file: sized(FIVE_MIB, 'image/png'), refusal: null },
    {
      name: 'a byte more',
      file: sized(FIVE_MIB + 1, 'image/png'),
      refusal: ['File too large', 'Please select an image smaller than 5MB'],
    },
    {
      name: 'a PDF',
      file: sized(1000, 'application/pdf'),
      refusal: ['Invalid file type', 'Please select an image file (JPG, PNG, GIF, or WebP)'],
    },
  ])('$name: refused with $refusal', ({ file, refusal }) => {
    choose(file)
    if (refusal) {
      expect(toast.error).toHaveBeenCalledWith(refusal[0], { description: refusal[1] })
      expect(screen.queryByRole('img', { name: 'Avatar preview' })).toBeNull()
    } else {
      expect(toast.error).not.toHaveBeenCalled()
      expect(screen.getByRole('img', { name: 'Avatar preview' })).toHaveAttribute('src', 'blob:picture')
    }
  })
})
