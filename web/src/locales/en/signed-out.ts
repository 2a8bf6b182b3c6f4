import { auth } from './auth'
import { common } from './common'
import { desktop } from './desktop'
import { errors } from './errors'
import { languages } from './languages'
import { refusals } from './refusals'
import { success } from './success'
import { ui } from './ui'

/** The English texts a signed-out start draws (sign-in screens, wait screen, toasts, desktop links). */
export const signedOutTexts = {
  common,
  errors,
  refusals,
  success,
  auth,
  languages,
  ui,
  desktop,
}
