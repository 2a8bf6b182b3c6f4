import { beforeEach, describe, expect, it, vi } from 'vitest'

const html = document.documentElement

async function freshStore() {
  vi.resetModules()
  return (await import('./color-theme-store')).useColorThemeStore
}

beforeEach(() => html.removeAttribute('data-color-theme'))

describe('colour palette', () => {
  it('marks brown and grey on the document and removes the mark for blue', async () => {
    const store = await freshStore()
    store.getState().setColorTheme('grey')
    expect(html.getAttribute('data-color-theme')).toBe('grey')
    store.getState().setColorTheme('blue')
    expect(html.hasAttribute('data-color-theme')).toBe(false)
    expect(JSON.parse(localStorage.getItem('color-theme') ?? '')).toEqual({
      state: { colorTheme: 'blue' },
      version: 0,
    })
  })

  it.each([
    ['brown', 'brown'],
    ['blue', null],
    ['purple', null],
  ])('a stored %s palette is applied as the store is created', async (stored, attribute) => {
    localStorage.setItem('color-theme', JSON.stringify({ state: { colorTheme: stored }, version: 0 }))
    const store = await freshStore()
    expect(html.getAttribute('data-color-theme')).toBe(attribute)
    expect(store.getState().colorTheme).toBe(attribute ?? 'blue')
  })
})

describe('light and dark mode before the first render', () => {
  function mockSystemDark(dark: boolean) {
    vi.spyOn(window, 'matchMedia').mockImplementation(
      (query: string) => ({ matches: dark && query === '(prefers-color-scheme: dark)' }) as MediaQueryList,
    )
  }

  it.each([
    [null, false, 'light'],
    [null, true, 'dark'],
    ['system', true, 'dark'],
    ['light', true, 'light'],
    ['dark', false, 'dark'],
    ['bogus', false, 'light'],
  ])('stored %s with a dark system %s gives %s', async (stored, systemDark, resolved) => {
    if (stored) localStorage.setItem('theme', stored)
    mockSystemDark(systemDark)
    html.className = 'light dark'
    const { applyStoredThemeMode } = await import('@/lib/theme-mode')
    applyStoredThemeMode()
    expect(html.className).toBe(resolved)
    expect(html.style.colorScheme).toBe(resolved)
  })
})
