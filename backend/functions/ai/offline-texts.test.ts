import { describe, expect, it } from 'vitest'
import { OFFLINE_TEXTS, readerLanguage } from './offline-texts'

describe('the language offline answers are written in', () => {
  it.each([
    { name: 'the profile’s choice over the request’s', profile: 'ar', accept: 'fr-FR,fr', expected: 'ar' },
    {
      name: 'the request’s language without a profile choice',
      profile: null,
      accept: 'fr-CA,fr;q=0.9',
      expected: 'fr',
    },
    {
      name: 'the first language we write, by weight',
      profile: null,
      accept: 'de,en;q=0.3,ar;q=0.5',
      expected: 'ar',
    },
    {
      name: 'English when nothing we write is accepted',
      profile: null,
      accept: 'de-DE,ja;q=0.8',
      expected: 'en',
    },
    {
      name: 'a language refused with q=0 is not taken',
      profile: null,
      accept: 'fr;q=0,ar;q=0.1',
      expected: 'ar',
    },
    { name: 'English without any hint', profile: null, accept: null, expected: 'en' },
    {
      name: 'an unknown profile value falls back to the request',
      profile: 'xx',
      accept: 'fr',
      expected: 'fr',
    },
  ])('takes $name', ({ profile, accept, expected }) => {
    expect(readerLanguage(profile, accept)).toBe(expected)
  })
})

describe('counting in the reader’s language', () => {
  it.each([
    ['en', 1, 'task', '1 task'],
    ['en', 0, 'task', '0 tasks'],
    ['fr', 0, 'task', '0 tâche'],
    ['fr', 2, 'column', '2 colonnes'],
    ['fr', 3, 'flow', '3 flux'],
    ['ar', 1, 'task', 'مهمة واحدة'],
    ['ar', 2, 'column', 'عمودان'],
    ['ar', 3, 'task', '3 مهام'],
    ['ar', 11, 'member', '11 عضوًا'],
    ['ar', 100, 'flow', '100 مسار'],
  ] as const)('%s: %i %s is “%s”', (language, n, noun, expected) => {
    expect(OFFLINE_TEXTS[language].count(n, noun)).toBe(expected)
  })
})
