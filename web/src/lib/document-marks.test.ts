import { afterEach, describe, expect, it } from 'vitest'
import { applyStoredDocumentMarks } from './document-marks'

const record = (state: object) => JSON.stringify({ state, version: 0 })

function marks() {
  const root = document.documentElement
  return {
    lang: root.lang,
    dir: root.dir,
    colorTheme: root.getAttribute('data-color-theme'),
    className: root.className,
  }
}

describe('the stored marks put on the document before the first paint', () => {
  afterEach(() => {
    const root = document.documentElement
    for (const name of ['lang', 'dir', 'data-color-theme', 'class', 'style']) root.removeAttribute(name)
  })

  it.each([
    {
      name: 'nothing stored',
      storage: {},
      expected: { lang: 'en', dir: 'ltr', colorTheme: null, className: 'light' },
    },
    {
      name: 'Arabic, brown, dark',
      storage: {
        'direction-storage': record({ language: 'ar', direction: 'ltr' }),
        'color-theme': record({ colorTheme: 'brown' }),
        theme: 'dark',
      },
      expected: { lang: 'ar', dir: 'rtl', colorTheme: 'brown', className: 'dark' },
    },
    {
      name: 'the blue palette',
      storage: { 'color-theme': record({ colorTheme: 'blue' }) },
      expected: { colorTheme: null },
    },
    {
      name: 'records the stores would ignore',
      storage: {
        'direction-storage': record({ language: 'de', direction: 'rtl' }),
        'color-theme': '{not json',
        theme: 'sepia',
      },
      expected: { lang: 'en', dir: 'ltr', colorTheme: null, className: 'light' },
    },
  ])('$name', ({ storage, expected }) => {
    for (const [key, value] of Object.entries(storage)) localStorage.setItem(key, value)
    applyStoredDocumentMarks()
    expect(marks()).toMatchObject(expected)
  })
})
