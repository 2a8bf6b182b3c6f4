import { describe, expect, it } from 'vitest'
import { notificationPath, sameOriginUrl } from './notification-target'

const ORIGIN = 'http://127.0.0.1:4381'

describe('notificationPath', () => {
  it.each([
    ['no data', undefined, '/'],
    ['null data', null, '/'],
    ['text instead of an object', 'team', '/'],
    ['an array instead of an object', ['team'], '/'],
    ['an empty object', {}, '/'],
    ['a channel without a workspace', { channelId: 'c1' }, '/'],
    ['only a workspace', { workspaceSlug: 'team' }, '/team'],
    [
      'a channel',
      { workspaceSlug: 'team', channelId: 'c1', flowId: 'f1', taskId: 't1' },
      '/team/channels/c1',
    ],
    ['a task', { workspaceSlug: 'team', flowId: 'f1', taskId: 't1' }, '/team/flow/f1/tasks/t1'],
    [
      'a flow without its task, for a mention',
      { workspaceSlug: 'team', flowId: 'f1', type: 'mention' },
      '/team/notifications',
    ],
    ['an assignment', { workspaceSlug: 'team', type: 'task_assigned' }, '/team/notifications'],
    ['a direct message', { workspaceSlug: 'team', type: 'dm' }, '/team'],
    ['empty fields', { workspaceSlug: 'team', channelId: '', flowId: 'f1', taskId: '' }, '/team'],
    ['a number as slug', { workspaceSlug: 42, channelId: 'c1' }, '/'],
    [
      'an object as channel',
      { workspaceSlug: 'team', channelId: { toString: (): string => '//evil' } },
      '/team',
    ],
    ['an array as task', { workspaceSlug: 'team', flowId: 'f1', taskId: ['t1'] }, '/team'],
    ['an array as type', { workspaceSlug: 'team', type: ['mention'] }, '/team'],
    ['a protocol-relative slug', { workspaceSlug: '//evil.example' }, '/%2F%2Fevil.example'],
    [
      'an absolute address as slug',
      { workspaceSlug: 'https://evil.example/x' },
      '/https%3A%2F%2Fevil.example%2Fx',
    ],
    ['a script address as slug', { workspaceSlug: 'javascript:alert(1)' }, '/javascript%3Aalert(1)'],
    ['a climbing slug', { workspaceSlug: '../../x' }, '/..%2F..%2Fx'],
    ['a dot-dot slug', { workspaceSlug: '..', channelId: 'c1' }, '/'],
    ['a dot channel', { workspaceSlug: 'team', channelId: '.' }, '/team'],
    ['a dot-dot task', { workspaceSlug: 'team', flowId: 'f1', taskId: '..' }, '/team'],
    ['a slash in a segment', { workspaceSlug: 'team', channelId: 'a/b' }, '/team/channels/a%2Fb'],
    [
      'a query and a fragment in a segment',
      { workspaceSlug: 'team', channelId: 'a?b#c' },
      '/team/channels/a%3Fb%23c',
    ],
    [
      'an escaped slash in a segment',
      { workspaceSlug: 'team', channelId: '%2F..%2F' },
      '/team/channels/%252F..%252F',
    ],
    ['backslashes as slug', { workspaceSlug: '\\\\evil.example' }, '/%5C%5Cevil.example'],
    [
      'a backslash in a task',
      { workspaceSlug: 'team', flowId: 'f\\..', taskId: 't' },
      '/team/flow/f%5C../tasks/t',
    ],
    ['blanks and controls', { workspaceSlug: 'a b\t\n' }, '/a%20b%09%0A'],
    ['unicode', { workspaceSlug: 'équipe', channelId: '日本' }, '/%C3%A9quipe/channels/%E6%97%A5%E6%9C%AC'],
    ['a lone surrogate', { workspaceSlug: 'team\uD800' }, '/'],
  ])('%s', (_name, data, expected) => {
    const path = notificationPath(data)
    expect(path).toBe(expected)
    // The address parser keeps the path exactly as built: no segment is resolved away or added.
    const url = sameOriginUrl(path, ORIGIN)
    expect(url?.origin).toBe(ORIGIN)
    expect(url?.pathname).toBe(expected)
    expect(url?.search).toBe('')
    expect(url?.hash).toBe('')
  })
})

describe('sameOriginUrl', () => {
  it.each([
    ['/team/channels/c1', `${ORIGIN}/team/channels/c1`],
    ['../../x', `${ORIGIN}/x`],
    ['//evil.example', null],
    ['https://evil.example/x', null],
    ['javascript:alert(1)', null],
    ['/\\evil.example', null],
    ['\\\\evil.example/x', null],
    ['http://[', null],
  ])('%s', (path, expected) => {
    expect(sameOriginUrl(path, ORIGIN)?.href ?? null).toBe(expected)
  })
})
