import { describe, expect, it } from 'vitest'
import type { Channel, ChannelMember, ChatProfile } from '@/features/chat/api/chat-types'
import { pinnedFirst } from '@/features/chat/pages/channel-order'
import { directMessagePeer, matchingPeople, profileInitials } from './conversation-peer'

const profile = (id: string, full_name: string | null, username: string | null): ChatProfile => ({
  id,
  full_name,
  username,
  avatar_url: null,
})
const member = (p: ChatProfile | null, userId = p?.id ?? 'gone'): ChannelMember => ({
  id: `m-${userId}`,
  user_id: userId,
  joined_at: '2026-01-01T00:00:00Z',
  last_read_at: null,
  kb_profiles: p,
})
const me = profile('me', 'Me Myself', 'me')
const ada = profile('ada', 'Ada Lovelace', 'ada')
const bo = profile('bo', '', 'bo')
const nameless = profile('x', null, null)

function conversation(type: Channel['channel_type'], members: ChannelMember[]) {
  return { name: 'Ada, Bo', channel_type: type, kb_channel_members: members }
}

describe('how the sidebar names a conversation', () => {
  it.each([
    ['a direct one by the other full name', 'dm', [me, ada], 'Ada Lovelace'],
    ['a direct one by the username without a full name', 'dm', [me, bo], 'bo'],
    ['a direct one with a nameless other as unknown', 'dm', [me, nameless], 'Unknown User'],
    ['a direct one whose other profile is gone as unknown', 'dm', [me], 'Unknown User'],
    ['a group by its channel name', 'group_dm', [me, ada, bo], 'Ada, Bo'],
  ] as const)('%s', (_case, type, people, expected) => {
    const peer = directMessagePeer(
      conversation(
        type,
        people.map((p) => member(p)),
      ),
      'me',
      'Unknown User',
    )
    expect(peer.displayName).toBe(expected)
    expect(peer.isGroup).toBe(type === 'group_dm')
    expect(peer.members.map((p) => p.id)).toEqual(people.filter((p) => p !== me).map((p) => p.id))
  })

  it('leaves members without a readable profile out of the faces', () => {
    const peer = directMessagePeer(
      conversation('group_dm', [member(me), member(null, 'z'), member(ada)]),
      'me',
      '?',
    )
    expect(peer.members).toEqual([ada])
  })
})

describe('avatar letters', () => {
  it.each([
    [ada, 'AL'],
    [profile('c', 'cleo de la mer', null), 'CD'],
    [bo, 'B'],
    [nameless, 'U'],
  ] as const)('%o gives %s', (p, expected) => expect(profileInitials(p)).toBe(expected))
})

describe('searching people', () => {
  const people = [ada, bo, profile('c', 'Cléo Martin', 'cmartin')]
  it.each([
    ['', ['ada', 'bo', 'c']],
    ['LOVE', ['ada']],
    ['  bo ', ['bo']],
    ['mart', ['c']],
    ['cléo', ['c']],
    ['zzz', []],
  ] as const)('"%s" finds %j', (search, expected) => {
    expect(matchingPeople(people, search).map((p) => p.id)).toEqual(expected)
  })
})

describe('flow channel order', () => {
  it('puts pinned channels first, each kind in the list order', () => {
    const list = ['old', 'mid', 'new', 'newest'].map((id) => ({ id }))
    expect(pinnedFirst(list, new Set(['newest', 'mid'])).map((c) => c.id)).toEqual([
      'mid',
      'newest',
      'old',
      'new',
    ])
  })
})
