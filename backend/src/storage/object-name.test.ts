import { describe, expect, it } from 'vitest'
import {
  checkBucketId,
  checkObjectName,
  ObjectNameError,
  objectNameFromPath,
  pathInside,
} from './object-name'

describe('object names', () => {
  it.each([
    'avatar.webp',
    'u1/avatar.webp',
    'workspace-logos/w1/logo.webp',
    'c/m/voice message.mp3',
    'ümlaut/日本.png',
  ])('accepts %j', (name) => {
    expect(checkObjectName(name)).toBe(name)
  })

  it.each([
    ['empty', ''],
    ['absolute', '/etc/passwd'],
    ['drive letter', 'C:/x'],
    ['parent segment', 'u1/../u2/avatar.webp'],
    ['leading parent', '../secret'],
    ['dot segment', './a'],
    ['trailing parent', 'a/..'],
    ['empty segment', 'a//b'],
    ['backslash', 'a\\..\\b'],
    ['nul byte', 'a\u0000b'],
    ['newline', 'a\nb'],
    ['C1 control', 'a\u0085b'],
    ['too long', 'x'.repeat(1025)],
  ])('refuses a name with %s', (_what, name) => {
    expect(() => checkObjectName(name)).toThrow(ObjectNameError)
  })

  it('decodes request paths before checking them', () => {
    expect(objectNameFromPath('a%20b/c.png')).toBe('a b/c.png')
    expect(() => objectNameFromPath('%2e%2e/x')).toThrow(ObjectNameError)
    expect(() => objectNameFromPath('a%2F..%2Fb')).toThrow(ObjectNameError)
    expect(() => objectNameFromPath('%E0%A4%A')).toThrow(ObjectNameError)
  })

  it.each(['avatars', 'message-attachments', 'kb_releases'])('accepts bucket %s', (id) => {
    expect(checkBucketId(id)).toBe(id)
  })

  it.each(['', '..', 'A/B', 'x'.repeat(64), 'a b'])('refuses bucket %j', (id) => {
    expect(() => checkBucketId(id)).toThrow(ObjectNameError)
  })

  it('keeps joined paths inside the root', () => {
    expect(pathInside('/data/storage', 'blobs', 'abc')).toBe('/data/storage/blobs/abc')
    expect(() => pathInside('/data/storage', '..', 'etc')).toThrow(ObjectNameError)
    expect(() => pathInside('/data/storage', '/etc/passwd')).toThrow(ObjectNameError)
    expect(() => pathInside('/data/storage', '')).toThrow(ObjectNameError)
  })
})
