import { act, renderHook } from '@testing-library/react'
import { afterEach, expect, test } from 'vitest'
import { useLanguageStore } from '@/stores/language-store'
import { POSITION_STORAGE_KEY } from './timer-widget-layout'
import { useWidgetPlacement } from './useWidgetPlacement'

afterEach(() => {
  act(() => useLanguageStore.getState().setLanguage('en'))
  localStorage.clear()
})

test('a dragged card is mirrored, and stored so, when the language changes direction', () => {
  localStorage.setItem(POSITION_STORAGE_KEY, JSON.stringify({ x: 100, y: 200, dir: 'ltr' }))
  const card = document.createElement('div')
  Object.defineProperties(card, { offsetWidth: { value: 300 }, offsetHeight: { value: 80 } })
  const { result } = renderHook(() => useWidgetPlacement({ current: card }))
  expect(result.current.position).toEqual({ x: 100, y: 200, dir: 'ltr' })

  act(() => useLanguageStore.getState().setLanguage('ar'))
  const mirrored = { x: window.innerWidth - 100 - 300, y: 200, dir: 'rtl' }
  expect(result.current.position).toEqual(mirrored)
  expect(JSON.parse(localStorage.getItem(POSITION_STORAGE_KEY)!)).toEqual(mirrored)

  act(() => useLanguageStore.getState().setLanguage('en'))
  expect(result.current.position).toEqual({ x: 100, y: 200, dir: 'ltr' })
})
