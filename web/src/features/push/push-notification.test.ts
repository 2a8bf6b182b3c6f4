import { describe, expect, it } from 'vitest'
import { pushNotification } from './push-notification'

const DEFAULT_BODY = 'You have a new notification'

describe('pushNotification', () => {
  it.each([
    ['no data', null, { title: 'Tarmelo', body: DEFAULT_BODY, tag: 'default', data: {} }],
    [
      'only a title',
      '{"title":"Ada mentioned you"}',
      { title: 'Ada mentioned you', body: DEFAULT_BODY, tag: 'default' },
    ],
    ['only an id', '{"id":"n-7"}', { title: 'Tarmelo', tag: 'n-7' }],
    ['a numeric id', '{"id":7}', { tag: '7' }],
    ['a tag over the id', '{"tag":"chat","id":"n-7"}', { tag: 'chat' }],
    [
      'empty fields',
      '{"title":"","body":"","icon":"","tag":""}',
      { title: 'Tarmelo', body: DEFAULT_BODY, tag: 'default' },
    ],
    [
      'fields of the wrong type',
      '{"title":5,"body":{"x":1},"data":"x"}',
      { title: 'Tarmelo', body: DEFAULT_BODY, data: {} },
    ],
    ['plain text', 'Standup in 5', { title: 'Tarmelo', body: 'Standup in 5' }],
    ['empty text', '', { body: DEFAULT_BODY }],
    ['JSON that is no object', '"just text"', { title: 'Tarmelo', body: DEFAULT_BODY }],
    [
      'every field',
      JSON.stringify({
        title: 'T',
        body: 'B',
        icon: '/i.png',
        badge: '/b.png',
        tag: 'g',
        data: { workspaceSlug: 'team', channelId: 'c1' },
      }),
      {
        title: 'T',
        body: 'B',
        icon: '/i.png',
        badge: '/b.png',
        tag: 'g',
        data: { workspaceSlug: 'team', channelId: 'c1' },
      },
    ],
  ])('%s', (_name, payload, expected) => {
    const { title, options } = pushNotification(payload)
    expect({ title, ...options }).toMatchObject(expected)
  })

  it('shows the default icons, two actions and the vibration, never requiring interaction', () => {
    expect(pushNotification('{}').options).toMatchObject({
      icon: '/icons/icon-192x192.png',
      badge: '/icons/badge-72x72.png',
      requireInteraction: false,
      vibrate: [200, 100, 200],
      actions: [
        { action: 'view', title: 'View' },
        { action: 'dismiss', title: 'Dismiss' },
      ],
    })
  })
})
