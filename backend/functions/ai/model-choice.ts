import { DEFAULT_AI_MODEL_NAME } from '../../src/config'
import type { BackendConfig } from '../../src/context'
import { FunctionError } from '../../src/functions/define'

/**
 * The service's model for the name a caller asks for (the app's default when it names none), or
 * null when no service is configured and the offline responder answers. Only the configured
 * names are accepted, so a caller cannot spend the key on any model the service sells.
 */
export function chooseModel(config: BackendConfig, requested: unknown): string | null {
  const name = requested === undefined || requested === null ? DEFAULT_AI_MODEL_NAME : requested
  if (typeof name !== 'string') throw new FunctionError(400, 'model must be a text')
  const allowed = config.aiModel?.models ?? { [DEFAULT_AI_MODEL_NAME]: DEFAULT_AI_MODEL_NAME }
  if (!Object.hasOwn(allowed, name)) throw new FunctionError(400, `The model "${name}" is not available`)
  return config.aiModel ? allowed[name]! : null
}
