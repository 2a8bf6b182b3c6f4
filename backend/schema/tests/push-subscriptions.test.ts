import { afterAll, beforeAll, describe, expect, test } from 'vitest'
import { startTestBackend, type TestBackend } from '../../testing/index'
import { createPeople, type People } from '../../testing/people'

let backend: TestBackend
let people: People

beforeAll(async () => {
  backend = await startTestBackend()
  people = await createPeople(backend, 'push')
})
afterAll(async () => backend?.stop())

const subscribe = (userId: string, endpoint: string) =>
  backend.sql(`insert into kb_push_subscriptions (user_id, device_type, endpoint) values ($1, 'web', $2)`, [
    userId,
    endpoint,
  ])

describe('push subscriptions', () => {
  test('a person reads and removes only their own, and cannot add one', async () => {
    await subscribe(people.member.user.id, 'https://push.example/member')
    await subscribe(people.outsider.user.id, 'https://push.example/outsider')
    const mine = await people.member.client.from('kb_push_subscriptions').select('endpoint')
    expect(mine.data).toEqual([{ endpoint: 'https://push.example/member' }])

    const theirs = await people.member.client
      .from('kb_push_subscriptions')
      .delete()
      .eq('endpoint', 'https://push.example/outsider')
      .select('id')
    expect(theirs.data).toEqual([])
    const own = await people.member.client
      .from('kb_push_subscriptions')
      .delete()
      .eq('endpoint', 'https://push.example/member')
      .select('endpoint')
    expect(own.data).toEqual([{ endpoint: 'https://push.example/member' }])

    const added = await people.member.client
      .from('kb_push_subscriptions')
      .insert({ user_id: people.member.user.id, device_type: 'web', endpoint: 'https://push.example/new' })
    expect(added.error?.message).toMatch(/permission denied/)
    const left = await backend.sql<{ endpoint: string }>(
      'select endpoint from kb_push_subscriptions order by endpoint',
    )
    expect(left).toEqual([{ endpoint: 'https://push.example/outsider' }])
  })

  test('anon reads nothing', async () => {
    const { error } = await backend.client().from('kb_push_subscriptions').select('id')
    expect(error?.message).toMatch(/permission denied/)
  })
})
