import { sessionStoredIn } from '@/lib/backend-settings'
import { whenParsed } from '@/lib/when-parsed'

// A start with a stored session reads tables and draws the signed-in frame at once; the entry script
// would ask for that code only once it has run. The page carries the chunks of the backend client, of
// the frame and of its English texts as preload links in a template (vite/pre-paint.ts writes it),
// which a signed-in start puts in the head, to load and parse beside the entry script.

/** Marks the template of preload links. */
const SIGNED_IN_MODULES_ATTRIBUTE = 'data-signed-in-modules'

function sessionStored(): boolean {
  try {
    return sessionStoredIn(localStorage)
  } catch {
    return false
  }
}

/** Moves the template's links into the head on a start with a stored session, and drops the template. */
function preloadSignedInModules(doc: Document, template: HTMLTemplateElement): void {
  template.remove()
  if (sessionStored()) doc.head.append(doc.importNode(template.content, true))
}

/** Preloads the signed-in code, on a start that needs it, as soon as the parser has put in its template. */
export function preloadSignedInModulesWhenParsed(doc: Document = document): void {
  const template = () => doc.querySelector<HTMLTemplateElement>(`template[${SIGNED_IN_MODULES_ATTRIBUTE}]`)
  whenParsed(
    doc,
    () => template() !== null || doc.body !== null,
    () => {
      const found = template()
      if (found) preloadSignedInModules(doc, found)
    },
  )
}
