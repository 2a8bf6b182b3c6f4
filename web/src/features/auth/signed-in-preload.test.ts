import { afterEach, describe, expect, it } from 'vitest'
import { BACKEND_SESSION_STORAGE_KEY } from '@/lib/backend-settings'
import { preloadSignedInModulesWhenParsed } from './signed-in-preload'

const TEMPLATE =
  '<template data-signed-in-modules><link rel="modulepreload" crossorigin href="/assets/frame.js" /><link rel="modulepreload" crossorigin href="/assets/client.js" /></template>'

/** A page being parsed: the observer is set up first, as the inline script does, then the head arrives. */
async function parsedPage(head: string): Promise<Document> {
  const doc = document.implementation.createHTMLDocument('')
  doc.head.replaceChildren()
  doc.body.remove()
  preloadSignedInModulesWhenParsed(doc)
  doc.head.insertAdjacentHTML('beforeend', head)
  doc.documentElement.append(doc.createElement('body'))
  // Observers report in a microtask.
  await Promise.resolve()
  return doc
}

const preloaded = (doc: Document) =>
  [...doc.head.querySelectorAll('link[rel="modulepreload"]')].map((link) => link.getAttribute('href'))

afterEach(() => localStorage.clear())

describe('the signed-in code asked for before the entry script has run', () => {
  it('is put in the head on a start with a stored session', async () => {
    localStorage.setItem(BACKEND_SESSION_STORAGE_KEY, '{"access_token":"a"}')
    const doc = await parsedPage(TEMPLATE)
    expect(preloaded(doc)).toEqual(['/assets/frame.js', '/assets/client.js'])
    expect(doc.querySelector('template')).toBeNull()
  })

  it('is not asked for on a signed-out start, and its template is dropped', async () => {
    const doc = await parsedPage(TEMPLATE)
    expect(preloaded(doc)).toEqual([])
    expect(doc.querySelector('template')).toBeNull()
  })

  it('stops watching the page once the body is there without a template', async () => {
    localStorage.setItem(BACKEND_SESSION_STORAGE_KEY, '{"access_token":"a"}')
    const doc = await parsedPage('')
    doc.body.insertAdjacentHTML('beforeend', TEMPLATE)
    await Promise.resolve()
    expect(preloaded(doc)).toEqual([])
  })
})
