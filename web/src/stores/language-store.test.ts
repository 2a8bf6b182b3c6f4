import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { addSignedInTextsOnEveryStart } from '@/test/signed-in-texts'

async function freshModules() {
  vi.resetModules()
  const { useLanguageStore } = await import('./language-store')
  const { i18n, switchTexts, textsReady } = await import('@/lib/i18n')
  return { useLanguageStore, i18n, switchTexts, textsReady }
}

const html = document.documentElement

beforeEach(() => {
  html.removeAttribute('dir')
  html.removeAttribute('lang')
})

describe('language and direction', () => {
  it('starts in English, left to right, without a stored record', async () => {
    const { useLanguageStore, i18n } = await freshModules()
    expect(useLanguageStore.getState()).toMatchObject({ language: 'en', direction: 'ltr' })
    expect(i18n.language).toBe('en')
  })

  it('switches the document and the texts, and persists the record', async () => {
    const { useLanguageStore, i18n, textsReady } = await freshModules()
    useLanguageStore.getState().setLanguage('ar')
    expect(html.dir).toBe('rtl')
    expect(html.lang).toBe('ar')
    await textsReady()
    expect(i18n.t('common.save')).toBe('حفظ')
    expect(JSON.parse(localStorage.getItem('direction-storage') ?? '')).toEqual({
      state: { language: 'ar', direction: 'rtl' },
      version: 0,
    })
    expect(localStorage.getItem('i18nextLng')).toBe('ar')

    useLanguageStore.getState().setLanguage('fr')
    expect(html.dir).toBe('ltr')
    expect(html.lang).toBe('fr')
  })

  it('restores a stored language as the store is created', async () => {
    localStorage.setItem(
      'direction-storage',
      JSON.stringify({ state: { language: 'ar', direction: 'rtl' }, version: 0 }),
    )
    const { useLanguageStore, i18n, textsReady } = await freshModules()
    expect(useLanguageStore.getState().language).toBe('ar')
    expect(html.dir).toBe('rtl')
    expect(html.lang).toBe('ar')
    await textsReady()
    expect(i18n.language).toBe('ar')
  })

  it('loads a table only when its language is chosen, and keeps the last choice', async () => {
    const { useLanguageStore, i18n, textsReady } = await freshModules()
    expect(i18n.hasResourceBundle('fr', 'translation')).toBe(false)
    useLanguageStore.getState().setLanguage('fr')
    expect(i18n.t('common.save')).toBe('Save')
    useLanguageStore.getState().setLanguage('ar')
    useLanguageStore.getState().setLanguage('en')
    await textsReady()
    await vi.waitFor(() => expect(i18n.hasResourceBundle('ar', 'translation')).toBe(true))
    expect(i18n.language).toBe('en')
    expect(i18n.t('common.save')).toBe('Save')
  })

  it('keeps the texts as they were when a table fails to load', async () => {
    vi.doMock('@/locales/fr/translation', () => {
      throw new Error('offline')
    })
    const failure = vi.spyOn(console, 'error').mockImplementation(() => {})
    const { useLanguageStore, i18n, textsReady } = await freshModules()
    useLanguageStore.getState().setLanguage('fr')
    await textsReady()
    expect(i18n.language).toBe('en')
    expect(html.lang).toBe('fr')
    expect(failure).toHaveBeenCalledWith('Failed to load translations:', expect.any(Error))
    vi.doUnmock('@/locales/fr/translation')
  })

  it('ignores a stored record with an unknown language', async () => {
    localStorage.setItem(
      'direction-storage',
      JSON.stringify({ state: { language: 'de', direction: 'rtl' }, version: 0 }),
    )
    const { useLanguageStore } = await freshModules()
    expect(useLanguageStore.getState()).toMatchObject({ language: 'en', direction: 'ltr' })
  })

  it('takes the direction from the language, not from the stored record', async () => {
    localStorage.setItem(
      'direction-storage',
      JSON.stringify({ state: { language: 'fr', direction: 'rtl' }, version: 0 }),
    )
    const { useLanguageStore, textsReady } = await freshModules()
    expect(useLanguageStore.getState().direction).toBe('ltr')
    // The library is shared by every fresh copy of the modules: the next test starts once it is done.
    await textsReady()
  })
})

describe('English texts', () => {
  // The library as the app starts it, without the signed-in texts the test set-up adds.
  beforeEach(() => addSignedInTextsOnEveryStart(false))
  afterEach(() => addSignedInTextsOnEveryStart(true))

  it('start with the signed-out texts and are whole once the signed-in ones are added', async () => {
    const { i18n } = await freshModules()
    const { loadSignedInTexts } = await import('@/lib/i18n')
    const { signedOutTexts } = await import('@/locales/en/signed-out')
    const { translation } = await import('@/locales/en/translation')
    expect(i18n.getResourceBundle('en', 'translation')).toEqual(signedOutTexts)
    expect(i18n.t('auth.signIn')).toBe('Sign In')
    expect(i18n.t('channels.createChannel')).toBe('channels.createChannel')
    await loadSignedInTexts()
    expect(i18n.getResourceBundle('en', 'translation')).toEqual(translation)
    expect(i18n.t('channels.createChannel')).toBe('Create Channel')
    expect(signedOutTexts).not.toHaveProperty('channels')
  })

  it('share no section between the signed-out and the signed-in texts', async () => {
    const { signedOutTexts } = await import('@/locales/en/signed-out')
    const { signedInTexts } = await import('@/locales/en/signed-in')
    const signedOut = new Set(Object.keys(signedOutTexts))
    expect(Object.keys(signedInTexts).filter((section) => signedOut.has(section))).toEqual([])
  })

  it('load the signed-in texts again after a failed load', async () => {
    vi.doMock('@/locales/en/signed-in', () => {
      throw new Error('offline')
    })
    const { i18n } = await freshModules()
    const { loadSignedInTexts } = await import('@/lib/i18n')
    await expect(loadSignedInTexts()).rejects.toThrow()
    expect(i18n.exists('channels.createChannel')).toBe(false)
    vi.doUnmock('@/locales/en/signed-in')
    await loadSignedInTexts()
    expect(i18n.exists('channels.createChannel')).toBe(true)
  })
})

describe('translation table', () => {
  it('falls back to English, then to the default text, then to the key', async () => {
    const { i18n, switchTexts } = await freshModules()
    await switchTexts('fr')
    expect(i18n.t('common.today')).toBe('Today')
    expect(i18n.t('auth.signIn')).toBe('Se connecter')
    expect(i18n.t('nowhere.bold', 'Bold')).toBe('Bold')
    expect(i18n.t('nowhere.atAll')).toBe('nowhere.atAll')
  })

  it('inserts values without escaping them', async () => {
    const { i18n } = await freshModules()
    expect(i18n.t('shortcuts.alreadyUsedBy', { name: '<b>Toggle Sidebar</b>' })).toBe(
      'Already used by: <b>Toggle Sidebar</b>',
    )
  })

  it('picks the form for one or for other counts', async () => {
    const { i18n } = await freshModules()
    i18n.addResources('en', 'translation', {
      'messages.replies': '{{count}} reply',
      'messages.replies_other': '{{count}} replies',
    })
    expect(i18n.t('messages.replies', { count: 1 })).toBe('1 reply')
    expect(i18n.t('messages.replies', { count: 3 })).toBe('3 replies')
  })

  it.each([
    ['en', 1, '+1 more'],
    ['en', 4, '+4 more'],
    ['fr', 1, '+1 autre'],
    ['fr', 2, '+2 autres'],
    ['ar', 1, '+1 آخر'],
    ['ar', 2, '+2 آخران'],
    ['ar', 5, '+5 آخرين'],
    ['ar', 11, '+11 آخرًا'],
    ['ar', 100, '+100 آخر'],
  ] as const)(
    "words a card's hidden people and groups by their count (%s, %d)",
    async (lang, count, text) => {
      const { i18n, switchTexts } = await freshModules()
      await switchTexts(lang)
      expect(i18n.t('kanban.card.more', { count })).toBe(text)
    },
  )

  it.each([
    ['messages.mentionMenu.more', 'en', 1, '+1 more member'],
    ['messages.mentionMenu.more', 'fr', 3, '+3 autres membres'],
    ['messages.mentionMenu.more', 'ar', 2, '+2 عضوان آخران'],
    ['messages.images.onlyMore', 'en', 1, 'Only 1 more image can be added'],
    ['messages.images.onlyMore', 'fr', 1, 'Vous pouvez encore ajouter 1 image'],
    ['messages.images.onlyMore', 'ar', 4, 'يمكن إضافة 4 صور أخرى فقط'],
    ['messages.images.maxPerMessage', 'ar', 0, 'لا يمكن إرفاق صور بالرسالة'],
    ['messages.tooLong', 'en', 20_000, 'A message can be at most 20,000 characters long.'],
    ['messages.images.maxPerMessage', 'en', 5, 'Maximum 5 images per message'],
    ['groups.addMembers.submitCount', 'en', 3, 'Add (3)'],
    ['groups.addMembers.addedDescription', 'fr', 2, '2 membres ont bien été ajoutés au groupe.'],
    ['groups.addMembers.addedDescription', 'ar', 12, 'تمت إضافة 12 عضوًا إلى المجموعة بنجاح.'],
    ['groups.addMembers.addedDescription', 'ar', 101, 'تمت إضافة 101 عضو إلى المجموعة بنجاح.'],
    ['workspace.minCharacters', 'fr', 2, 'Minimum 2 caractères'],
    ['workspace.maxCharacters', 'ar', 30, '30 حرفًا على الأكثر'],
  ] as const)('words %s by its count (%s, %d)', async (key, lang, count, text) => {
    const { i18n, switchTexts } = await freshModules()
    await switchTexts(lang)
    expect(i18n.t(key, { count })).toBe(text)
  })

  it('gives every counted text its Arabic zero, dual, few and many forms', async () => {
    const { i18n, switchTexts } = await freshModules()
    await switchTexts('ar')
    const counted = (texts: object, prefix: string): string[] =>
      Object.entries(texts).flatMap(([key, value]) =>
        typeof value === 'object' && value !== null
          ? counted(value as object, `${prefix}${key}.`)
          : key.endsWith('_other')
            ? [`${prefix}${key.slice(0, -'_other'.length)}`]
            : [],
      )
    const english = counted(i18n.getResourceBundle('en', 'translation') as object, '')
    expect(english).toContain('messages.images.onlyMore')
    for (const key of english)
      for (const form of ['zero', 'two', 'few', 'many'])
        expect(i18n.exists(`${key}_${form}`, { lng: 'ar', fallbackLng: false }), `${key}_${form}`).toBe(true)
  })

  it('holds the same keys in every language, each with its own wording and placeholders', async () => {
    const { i18n, switchTexts } = await freshModules()
    await switchTexts('fr')
    await switchTexts('ar')
    // Keys are a section, a dot and the key, which may itself be nested ("flows.tabs.kanban").
    const flatten = (texts: object, prefix = ''): Record<string, unknown> =>
      Object.fromEntries(
        Object.entries(texts).flatMap(([key, value]) =>
          typeof value === 'object' && value !== null
            ? Object.entries(flatten(value as object, `${prefix}${key}.`))
            : [[`${prefix}${key}`, value]],
        ),
      )
    const bundle = (language: string) =>
      Object.fromEntries(
        Object.entries(i18n.getResourceBundle(language, 'translation') as Record<string, object>).map(
          ([section, texts]) => [section, flatten(texts)],
        ),
      ) as Record<string, Record<string, string>>
    const en = bundle('en')
    const englishOnly = new Set(['common.today', 'common.week', 'common.month'])
    // Language names in their own language, a key's name as keyboards print it, a bare count.
    const sameEverywhere = new Set([
      'directMessages.moreMembers',
      'languages.enNative',
      'languages.frNative',
      'languages.arNative',
      'messages.slashMenu.escape',
    ])
    // Many single words are spelt alike in French and English ("Actions", "Description", also
    // beside a value: "{{count}} articles", "via {{code}}"), and a placeholder may show an example value
    // ("my-team"); a longer text that matches is a copy.
    const mayMatch = (language: string, name: string, english: string) =>
      sameEverywhere.has(name) ||
      (name.endsWith('Placeholder') && !/\s/.test(english)) ||
      (language === 'fr' && /^(\{\{\w+\}\} )?\p{L}+( \{\{\w+\}\})?$/u.test(english))
    for (const language of ['fr', 'ar']) {
      const table = bundle(language)
      for (const [section, texts] of Object.entries(en)) {
        for (const [key, english] of Object.entries(texts)) {
          const name = `${section}.${key}`
          const text = table[section]?.[key]
          if (englishOnly.has(name)) {
            expect(text, name).toBeUndefined()
            continue
          }
          expect(text, `${language} ${name}`).toBeTypeOf('string')
          if (!mayMatch(language, name, english)) expect(text, `${language} ${name}`).not.toBe(english)
          // Arabic says "one" in words, so its singular may leave the count out.
          const dropsCount = language === 'ar' && name.endsWith('_one')
          const placeholders = (t: string) =>
            (t.match(/{{\w+}}/g) ?? []).filter((p) => !(dropsCount && p === '{{count}}'))
          expect(placeholders(text ?? ''), name).toEqual(placeholders(english))
        }
      }
    }
  })
})
