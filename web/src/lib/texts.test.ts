import { act, renderHook } from '@testing-library/react'
import { afterEach, describe, expect, it, vi } from 'vitest'
import type { LanguageCode } from './languages'

async function freshTexts() {
  vi.resetModules()
  return import('./texts')
}

// Texts of the signed-out tables that use each rule the early lookup follows.
const LOOKS: [string, Record<string, unknown>?][] = [
  ['auth.signIn'],
  ['desktop.restartRefused', { reason: '<b>disk</b>' }],
  ['errors.nameTooLong', { count: 1 }],
  ['errors.nameTooLong', { count: 2 }],
  ['errors.nameTooLong', { count: 0 }],
  ['errors.descriptionTooLong', { count: 11 }],
  ['errors.descriptionTooLong', { count: 10000 }],
  ['auth.noSuchText'],
]

afterEach(async () => {
  const { switchTexts } = await import('./i18n')
  await switchTexts('en')
})

describe('texts before the texts library has loaded', () => {
  it('reads the same texts as the library, in every language', async () => {
    const texts = await freshTexts()
    const early: Record<string, string[]> = {}
    for (const language of ['en', 'fr', 'ar'] as LanguageCode[]) {
      await texts.showTexts(language)
      early[language] = LOOKS.map(([key, values]) => texts.translate(key, values))
    }
    expect(early.en).toContain('Restart failed: <b>disk</b>')
    expect(early.fr![0]).toBe('Se connecter')
    expect(early.ar![3]).toBe('لا يمكن أن يتجاوز الاسم حرفين.')

    const { switchTexts } = await import('./i18n')
    for (const language of ['en', 'fr', 'ar'] as LanguageCode[]) {
      await switchTexts(language)
      expect(
        LOOKS.map(([key, values]) => texts.translate(key, values)),
        language,
      ).toEqual(early[language])
    }
  })

  it('keeps the last language asked for, and the texts as they were when a table fails to load', async () => {
    const texts = await freshTexts()
    const arabic = texts.showTexts('ar')
    await texts.showTexts('fr')
    await arabic
    expect(texts.translate('auth.signIn')).toBe('Se connecter')

    vi.doMock('@/locales/ar/translation', () => {
      throw new Error('offline')
    })
    const failure = vi.spyOn(console, 'error').mockImplementation(() => {})
    const again = await freshTexts()
    await again.showTexts('ar')
    expect(again.translate('auth.signIn')).toBe('Sign In')
    expect(failure).toHaveBeenCalledWith('Failed to load translations:', expect.any(Error))
    vi.doUnmock('@/locales/ar/translation')
  })

  it('hands over to the library in the language shown, and redraws on its changes', async () => {
    const texts = await freshTexts()
    await texts.showTexts('fr')
    const { result } = renderHook(() => texts.useTexts())
    const { i18n, switchTexts } = await import('./i18n')
    expect(i18n.language).toBe('fr')
    expect(result.current('auth.signIn')).toBe('Se connecter')
    await act(() => switchTexts('en'))
    expect(result.current('auth.signIn')).toBe('Sign In')
  })
})
