import { afterAll, beforeAll, describe, expect, test } from 'vitest'
import { startTestBackend, type TestBackend } from '../../testing/index'

let backend: TestBackend

beforeAll(async () => {
  backend = await startTestBackend()
})
afterAll(async () => backend?.stop())

const avatars = '/storage/v1/object/public/avatars'

type PictureCase = [name: string, stored: boolean, address: (base: string) => string | null]

const pictureCases: PictureCase[] = [
  ['a picture of the avatars bucket', true, (base) => `${base}${avatars}/me/face.webp`],
  ['no picture', true, () => null],
  ['a picture of another site', false, () => 'https://tracker.example/p.gif'],
  [
    'a message attachment',
    false,
    (base) => `${base}/storage/v1/object/public/message-attachments/c/m/a.webp`,
  ],
  ['a way out of the bucket', false, (base) => `${base}${avatars}/../message-attachments/a.webp`],
  ['an encoded way out', false, (base) => `${base}${avatars}/%2E%2E/message-attachments/a.webp`],
  ['the bucket alone', false, (base) => `${base}${avatars}/`],
  ['a script address', false, () => `javascript:alert(1)//${avatars}/x`],
]

describe('profile pictures lie in the avatars bucket', () => {
  test.each(pictureCases)('%s is stored: %s', async (_name, stored, address) => {
    const person = await backend.createUser({
      email: `p${crypto.randomUUID()}@example.test`,
      password: 'secret-123',
    })
    const avatar_url = address(backend.url)
    const { data, error } = await person.client
      .from('kb_profiles')
      .update({ avatar_url })
      .eq('id', person.user.id)
      .select('avatar_url')
    if (stored) {
      expect(error).toBeNull()
      expect(data).toEqual([{ avatar_url }])
    } else {
      expect(error?.message).toMatch(/kb_profiles_avatar_url_in_avatars/)
    }
  })

  test("an account made with another site's picture starts without one, its name kept", async () => {
    const person = await backend.createUser({
      email: 'g@example.test',
      password: 'secret-123',
      data: { full_name: 'Gus Google', picture: 'https://images.example.com/gus.jpg' },
    })
    const rows = await backend.sql('select full_name, avatar_url from kb_profiles where id = $1', [
      person.user.id,
    ])
    expect(rows).toEqual([{ full_name: 'Gus Google', avatar_url: null }])
  })
})
