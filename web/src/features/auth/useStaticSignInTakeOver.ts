import { useEffect, useLayoutEffect, useRef, useState } from 'react'
import { takeStaticSignIn } from './static-sign-in'

/**
 * Lets the live sign-in form take over the page's static copy before the next paint: the typed
 * texts go to `restore` (and straight into the fields, so the caret can be put back), the focus and
 * the caret move across, and a button pressed on the copy is pressed again once the form holds the
 * texts. Returns the ref for the live form.
 */
export function useStaticSignInTakeOver(restore: (values: Record<string, string>) => void) {
  const formRef = useRef<HTMLFormElement>(null)
  const [pressed, setPressed] = useState<number | null>(null)

  useLayoutEffect(() => {
    const form = formRef.current
    const taken = form ? takeStaticSignIn() : null
    if (!form || !taken) return
    restore(taken.values)
    for (const field of form.querySelectorAll('input')) {
      const value = taken.values[field.id]
      if (value !== undefined) field.value = value
    }
    const focused = taken.focused === null ? null : form.elements[taken.focused]
    if (focused instanceof HTMLElement) focused.focus()
    if (focused instanceof HTMLInputElement && taken.selection) {
      const { start, end, direction } = taken.selection
      focused.setSelectionRange(start, end, direction)
    }
    if (taken.pressed !== null) setPressed(taken.pressed)
  }, [restore])

  // Runs after the render that put the texts into the form's state, which the press submits.
  useEffect(() => {
    const control = pressed === null ? null : formRef.current?.elements[pressed]
    if (control instanceof HTMLElement) control.click()
  }, [pressed])

  return formRef
}
