import { describe, expect, test } from 'vitest'
import { mentionLabel } from './mention-pill'

describe('a mention pill names the person whatever the letter case written', () => {
  const users = new Map([['ada_1', { full_name: 'Ada Lovelace', username: 'Ada_1' }]])
  test.each([
    ['ada_1', '@Ada Lovelace'],
    ['ADA_1', '@Ada Lovelace'],
    ['nobody', '@nobody'],
  ])('@%s reads %s', (written, shown) => {
    expect(mentionLabel(written, users)).toBe(shown)
  })
})
