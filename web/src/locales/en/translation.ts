import { signedInTexts } from './signed-in'
import { signedOutTexts } from './signed-out'

/** The whole English table: the signed-out start's texts and the signed-in application's. */
export const translation = { ...signedOutTexts, ...signedInTexts }
