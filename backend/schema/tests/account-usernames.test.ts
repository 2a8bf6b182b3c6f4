import { afterAll, beforeAll, describe, expect, test } from 'vitest'
import { startTestBackend, type SignedInUser, type TestBackend } from '../../testing/index'

let backend: TestBackend
let ada: SignedInUser
let ben: SignedInUser

beforeAll(async () => {
  backend = await startTestBackend()
  const make = (name: string) =>
    backend.createUser({ email: `${name}-names@example.test`, password: `${name}-password-1` })
  ;[ada, ben] = await Promise.all([make('ada'), make('ben')])
  await backend.sql(`update kb_profiles set username = 'Ada_1' where id = $1`, [ada.user.id])
})
afterAll(async () => backend?.stop())

const rename = (person: SignedInUser, username: string | null) =>
  person.client.from('kb_profiles').update({ username }).eq('id', person.user.id).select('username')

describe('usernames', () => {
  test.each([
    { name: 'a taken name in other letters', username: 'ada_1', code: '23505' },
    { name: 'the taken name itself', username: 'Ada_1', code: '23505' },
    { name: 'two characters', username: 'bb', code: '23514' },
    { name: 'a blank inside', username: 'ben b', code: '23514' },
    { name: 'a hyphen', username: 'ben-b', code: '23514' },
    { name: 'a letter outside the rule', username: 'bén', code: '23514' },
  ])('$name is refused ($code) and the old name kept', async ({ username, code }) => {
    await backend.sql(`update kb_profiles set username = 'ben_b' where id = $1`, [ben.user.id])
    const { error } = await rename(ben, username)
    expect(error?.code).toBe(code)
    const [row] = await backend.sql('select username from kb_profiles where id = $1', [ben.user.id])
    expect(row).toEqual({ username: 'ben_b' })
  })

  test.each([
    { name: 'letters, digits and underscores', username: 'Ben_42' },
    { name: 'no name at all', username: null },
  ])('$name are stored', async ({ username }) => {
    const { data, error } = await rename(ben, username)
    expect(error).toBeNull()
    expect(data).toEqual([{ username }])
  })

  test('a person may change the case of their own name', async () => {
    const { data, error } = await rename(ada, 'ADA_1')
    expect(error).toBeNull()
    expect(data).toEqual([{ username: 'ADA_1' }])
  })
})
