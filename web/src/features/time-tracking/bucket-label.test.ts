import { describe, expect, it } from 'vitest'
import { i18n, switchTexts } from '@/lib/i18n'
import { bucketLabel } from './bucket-label'

describe('bucketLabel', () => {
  it.each([
    ['en', 'daily', 'Mon'],
    ['fr', 'daily', 'lun.'],
    ['ar', 'daily', 'الاثنين'],
    ['en', 'weekly', 'Week 3'],
    ['fr', 'weekly', 'Semaine 3'],
    ['ar', 'weekly', 'الأسبوع 3'],
  ] as const)('in %s, %s', async (language, granularity, shown) => {
    await switchTexts(language)
    // 2026-12-14 is a Monday; the third bucket of a month of weeks.
    expect(bucketLabel('2026-12-14', 2, granularity, language, i18n.t)).toBe(shown)
  })
})
