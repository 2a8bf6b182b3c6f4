import { twMerge } from 'tailwind-merge'

// Resolving Tailwind conflicts needs the library's table of every class it knows, built on first
// use; on a slow machine building it costs more than drawing the sign-in form. The page carries the
// merges its sign-in screen makes, worked out when the page was built, so a signed-out start builds
// the table only once something else is drawn.

const CLASS_MERGES_ATTRIBUTE = 'data-class-merges'

let carried: Map<string, string> | undefined
let recorded: Map<string, string> | undefined

function readCarriedMerges(): Map<string, string> {
  const merges = new Map<string, string>()
  const element =
    typeof document === 'undefined' ? null : document.querySelector(`script[${CLASS_MERGES_ATTRIBUTE}]`)
  if (!element?.textContent) return merges
  try {
    const parsed: unknown = JSON.parse(element.textContent)
    if (parsed && typeof parsed === 'object')
      for (const [classes, merged] of Object.entries(parsed))
        if (typeof merged === 'string') merges.set(classes, merged)
  } catch {
    // A page without a readable table merges every class list itself.
  }
  return merges
}

/** The class list with its Tailwind conflicts resolved, a later class winning. */
export function mergeClasses(classes: string): string {
  carried ??= readCarriedMerges()
  const known = carried.get(classes)
  if (known !== undefined) return known
  const merged = twMerge(classes)
  recorded?.set(classes, merged)
  return merged
}

/** At build time: collects every merge made from now on, for the page to carry. */
export function recordClassMerges(): Map<string, string> {
  recorded = new Map()
  return recorded
}

/** The element the page carries the merges in; its text cannot close the element. */
export function classMergesElement(merges: ReadonlyMap<string, string>): string {
  const json = JSON.stringify(Object.fromEntries(merges)).replace(/</g, '\\u003c')
  return `<script type="application/json" ${CLASS_MERGES_ATTRIBUTE}>${json}</script>`
}
