import { renderHook } from '@testing-library/react'
import { afterEach, describe, expect, it } from 'vitest'
import { i18n, switchTexts } from './i18n'
import { useTexts } from './use-texts'

afterEach(async () => {
  await switchTexts('en')
})

describe('the texts of what a page draws many times over', () => {
  it('follows the language and the options of each look-up, however often a text was looked up', async () => {
    const { result, rerender } = renderHook(() => useTexts())
    const looks = () => [
      result.current.t('timer.startTimer'),
      result.current.t('kanban.card.responsible', { name: 'Ada' }),
      result.current.t('kanban.card.responsible', { name: 'Grace' }),
    ]
    expect(looks()).toEqual(['Start timer', 'Ada (Responsible)', 'Grace (Responsible)'])
    expect(looks()).toEqual(['Start timer', 'Ada (Responsible)', 'Grace (Responsible)'])
    await switchTexts('fr')
    rerender()
    expect(result.current.language).toBe('fr')
    expect(looks()[0]).toBe('Démarrer le chronomètre')
    expect(looks()[1]).toContain('Ada')
    expect(looks()[1]).not.toBe('Ada (Responsible)')
  })

  it('reads a table changed after a text was looked up', () => {
    const { result } = renderHook(() => useTexts())
    expect(result.current.t('timer.startTimer')).toBe('Start timer')
    const change = (text: string) =>
      i18n.addResourceBundle('en', 'translation', { timer: { startTimer: text } }, true, true)
    try {
      change('Go')
      expect(result.current.t('timer.startTimer')).toBe('Go')
    } finally {
      change('Start timer')
    }
    expect(result.current.t('timer.startTimer')).toBe('Start timer')
  })
})
