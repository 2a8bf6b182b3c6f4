import type { Page } from '@playwright/test'

export interface DocumentMarks {
  className: string
  colorTheme: string | null
  dir: string
  lang: string
  colorScheme: string
  background: string
}

declare global {
  interface Window {
    __documentMarks?: { firstFrame?: DocumentMarks; domContentLoaded?: DocumentMarks }
  }
}

/**
 * Records the document element's marks in the first animation frame (which runs before the first
 * paint) and at DOMContentLoaded, so a test can tell whether the page ever showed other colours.
 */
export async function recordFirstPaint(page: Page): Promise<void> {
  await page.addInitScript(() => {
    const capture = () => {
      const root = document.documentElement
      return {
        className: root.className,
        colorTheme: root.getAttribute('data-color-theme'),
        dir: root.dir,
        lang: root.lang,
        colorScheme: root.style.colorScheme,
        background: getComputedStyle(root).getPropertyValue('--background').trim(),
      }
    }
    window.__documentMarks = {}
    requestAnimationFrame(() => {
      window.__documentMarks!.firstFrame = capture()
    })
    document.addEventListener('DOMContentLoaded', () => {
      window.__documentMarks!.domContentLoaded = capture()
    })
  })
}

export async function documentMarks(page: Page) {
  await page.waitForFunction(
    () => window.__documentMarks?.firstFrame && window.__documentMarks.domContentLoaded,
  )
  return page.evaluate(() => window.__documentMarks!)
}

/** Seeds browser storage before any page script runs, once per test (not again on reload). */
export async function seedStorage(page: Page, items: Record<string, string>): Promise<void> {
  await page.addInitScript((entries) => {
    if (sessionStorage.getItem('__seeded')) return
    sessionStorage.setItem('__seeded', '1')
    for (const [key, value] of Object.entries(entries)) localStorage.setItem(key, value)
  }, items)
}

export const storedRecord = (state: Record<string, unknown>) => JSON.stringify({ state, version: 0 })
