import { render } from '@testing-library/react'
import { afterEach, describe, expect, it, vi } from 'vitest'
import { UserAvatar } from './UserAvatar'
import { BACKEND_URL } from '@/lib/backend-settings'

// The page's pictures load at once here, so only the avatar's own choice decides what is drawn.
class LoadedImage extends EventTarget {
  complete = true
  naturalWidth = 1
  crossOrigin: string | null = null
  src = ''
}

afterEach(() => vi.unstubAllGlobals())

describe('a profile picture', () => {
  it.each([
    [`${BACKEND_URL}/storage/v1/object/public/avatars/u/me.png`, true],
    ['https://tracker.example/p.gif', false],
    [`${BACKEND_URL}/storage/v1/object/public/message-attachments/c/m/a.webp`, false],
  ])('%s is drawn: %s', (src, drawn) => {
    vi.stubGlobal('Image', LoadedImage)
    const box = render(<UserAvatar userId="u" src={src} fallback="AB" showPresence={false} />).container
    expect(box.querySelector('img')?.getAttribute('src') ?? null).toBe(drawn ? src : null)
    expect(box.textContent).toBe(drawn ? '' : 'AB')
  })
})
