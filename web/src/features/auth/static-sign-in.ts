import { sessionStoredIn } from '@/lib/backend-settings'
import { isDesktopMac } from '@/lib/desktop-shell'
import { whenParsed } from '@/lib/when-parsed'

// The page carries the signed-out sign-in screen, drawn at build time in each language, and shows
// it before the entry script has run. The copy is inert: its buttons and Enter send nothing. When
// the live form mounts it takes over what was typed, the focus and the first press of a button.

/** Marks each language's template (vite/pre-paint.ts writes them) and, once shown, the copy. */
const STATIC_SIGN_IN_ATTRIBUTE = 'data-static-sign-in'
const SHOWN = `[${STATIC_SIGN_IN_ATTRIBUTE}]:not(template)`
const PRESSED_ATTRIBUTE = 'data-pressed'
/** Marks the sign-in screen drawn before the rest of the app has loaded (features/auth/early-sign-in). */
export const EARLY_SIGN_IN_ATTRIBUTE = 'data-early-sign-in'

type StartAddress = Pick<Location, 'pathname' | 'search' | 'hash'>

/**
 * Whether the app, once started, shows the sign-in screen: nobody is signed in, the page is not a
 * sign-in link page, and the address carries no session that the backend client would take.
 */
export function showsSignInAtStart(address: StartAddress, storage: Storage): boolean {
  if (address.pathname.startsWith('/auth/')) return false
  if (sessionStoredIn(storage)) return false
  return [address.search, address.hash.replace(/^#/, '')].every((fields) => {
    const params = new URLSearchParams(fields)
    return !params.has('access_token') && !params.has('error_description')
  })
}

/** Whether the sign-in screen shows at this page's start (false where storage cannot be read). */
export function showsAtThisStart(doc: Document): boolean {
  try {
    return showsSignInAtStart(doc.location, localStorage)
  } catch {
    return false
  }
}

/** Puts the screen of the document's language before the element "root", which stays hidden. */
function showStaticSignIn(doc: Document): void {
  const templates = [...doc.querySelectorAll<HTMLTemplateElement>(`template[${STATIC_SIGN_IN_ATTRIBUTE}]`)]
  const language = doc.documentElement.lang
  const template = templates.find((item) => item.getAttribute(STATIC_SIGN_IN_ATTRIBUTE) === language)
  for (const item of templates) item.remove()
  const root = doc.getElementById('root')
  if (!template || !root || !showsAtThisStart(doc)) return
  const screen = doc.importNode(template.content, true).firstElementChild
  if (!screen) return
  screen.setAttribute(STATIC_SIGN_IN_ATTRIBUTE, '')
  if (isDesktopMac()) {
    screen.setAttribute('data-drag-region', '')
    screen.classList.add('pt-16')
  }
  screen.addEventListener('submit', (event) => event.preventDefault())
  screen.addEventListener('click', (event) => {
    const control = event.target instanceof Element ? event.target.closest('button') : null
    if (!control?.form || screen.hasAttribute(PRESSED_ATTRIBUTE)) return
    screen.setAttribute(PRESSED_ATTRIBUTE, String([...control.form.elements].indexOf(control)))
  })
  root.hidden = true
  root.before(screen)
}

/**
 * Shows the screen, on a start that shows it, as soon as the parser has put in the element "root"
 * (the templates come before it, and the page holds rendering until that element is there); a
 * script in the body would instead wait for the stylesheet, and a frame can come before it runs.
 */
export function showStaticSignInWhenParsed(doc: Document = document): void {
  whenParsed(
    doc,
    () => doc.getElementById('root') !== null,
    () => showStaticSignIn(doc),
  )
}

export interface StaticSignInInput {
  /** What was typed, by the id of its field. */
  values: Record<string, string>
  /** The focused control, by its place among the form's controls. */
  focused: number | null
  /** The focused field's selection, where its kind of input has one. */
  selection: { start: number; end: number; direction: 'forward' | 'backward' | 'none' } | null
  /** The first button pressed, by its place among the form's controls. */
  pressed: number | null
}

/** Reads what the person did on the static screen and removes it; none when it is not shown. */
export function takeStaticSignIn(doc: Document = document): StaticSignInInput | null {
  const screen = doc.querySelector(SHOWN)
  const form = screen?.querySelector('form')
  if (!screen || !form) return null
  const controls = [...form.elements]
  const active = doc.activeElement
  const focused = active ? controls.indexOf(active) : -1
  const selection =
    active instanceof HTMLInputElement && focused >= 0 && active.selectionStart !== null
      ? {
          start: active.selectionStart,
          end: active.selectionEnd ?? active.selectionStart,
          direction: active.selectionDirection ?? 'none',
        }
      : null
  const pressed = screen.getAttribute(PRESSED_ATTRIBUTE)
  const input: StaticSignInInput = {
    values: Object.fromEntries([...form.querySelectorAll('input')].map((field) => [field.id, field.value])),
    focused: focused >= 0 ? focused : null,
    selection,
    pressed: pressed === null ? null : Number(pressed),
  }
  dropStaticSignIn(doc)
  return input
}

/**
 * Removes the static screen, when it is shown, and shows the app's own rendering, unless the early
 * sign-in screen stands in for it.
 */
export function dropStaticSignIn(doc: Document = document): void {
  doc.querySelector(SHOWN)?.remove()
  const root = doc.getElementById('root')
  if (root && !doc.querySelector(`[${EARLY_SIGN_IN_ATTRIBUTE}]`)) root.hidden = false
}
