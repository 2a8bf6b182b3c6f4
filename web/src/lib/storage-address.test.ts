import { describe, expect, it } from 'vitest'
import { avatarAddress, isStoredObjectAddress } from './storage-address'

const base = 'http://127.0.0.1:54321'

describe('addresses drawn as pictures', () => {
  it.each([
    [`${base}/storage/v1/object/public/message-attachments/c/m/image_1.webp`, undefined, true],
    [`${base}/storage/v1/object/public/avatars/u/me.png`, 'avatars', true],
    [`${base}/storage/v1/object/public/message-attachments/c/m/a.webp`, 'avatars', false],
    [`${base}/storage/v1/object/public/avatars/../message-attachments/a.webp`, 'avatars', false],
    [`${base}/storage/v1/object/public/avatars/`, 'avatars', false],
    [`${base}/storage/v1/object/sign/avatars/u/me.png`, 'avatars', false],
    [`${base}/rest/v1/kb_profiles`, undefined, false],
    ['http://127.0.0.1:9999/storage/v1/object/public/avatars/u/me.png', 'avatars', false],
    ['https://tracker.example/p.gif', undefined, false],
    [`http://x@127.0.0.1:54321/storage/v1/object/public/avatars/u/me.png`, 'avatars', false],
    ['/storage/v1/object/public/avatars/u/me.png', 'avatars', false],
    ['javascript:alert(1)', undefined, false],
  ])('%s in bucket %s: %s', (address, bucket, expected) => {
    expect(isStoredObjectAddress(address, bucket, base)).toBe(expected)
  })

  it('keeps only profile pictures of the avatars bucket', () => {
    expect(avatarAddress('https://lh3.example.com/a/photo.jpg')).toBeNull()
    expect(avatarAddress(null)).toBeNull()
  })
})
