import { describe, expect, it } from 'vitest'
import { i18n, switchTexts } from '@/lib/i18n'
import { matchingFaqItems } from './help-content'

describe('searching the questions', () => {
  const t = (key: string) => i18n.t(key)
  it.each([
    ['', ['getting-started', 'create-flow', 'invite-members', 'track-time']],
    ['TIMER', ['track-time']],
    ['invite', ['invite-members']],
    ['zzz', []],
  ])('"%s" finds %j', (search, ids) => {
    expect(matchingFaqItems(search, t).map((item) => item.id)).toEqual(ids)
  })

  it('searches in the interface language', async () => {
    await switchTexts('fr')
    try {
      expect(matchingFaqItems('minuteur', t).map((item) => item.id)).toEqual(['track-time'])
      expect(matchingFaqItems('timer', t)).toEqual([])
    } finally {
      await switchTexts('en')
    }
  })
})
