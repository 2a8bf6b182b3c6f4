import type * as React from 'react'
import { FieldMessages } from '@/components/ui/field-messages'
import { Input } from '@/components/ui/input'
import { Label } from '@/components/ui/label'
import { Textarea } from '@/components/ui/textarea'
import { useFieldContext } from './form-context'

interface FieldFrameProps {
  id: string
  label: React.ReactNode
  required?: boolean
}

type ControlProps<P> = FieldFrameProps & Omit<P, 'id' | 'value' | 'onChange' | 'onBlur' | 'required'>

/** Label, control and messages of one text field; the messages name the control that has them. */
function useTextField({ id, label, required }: FieldFrameProps) {
  const field = useFieldContext<string>()
  const { errors } = field.state.meta
  const invalid = errors.length > 0
  const messagesId = `${id}-errors`
  return {
    control: {
      id,
      required,
      value: field.state.value,
      'aria-invalid': invalid || undefined,
      'aria-describedby': invalid ? messagesId : undefined,
      onBlur: field.handleBlur,
      onChange: (event: React.ChangeEvent<HTMLInputElement | HTMLTextAreaElement>) =>
        field.handleChange(event.target.value),
    },
    frame: (control: React.ReactNode) => (
      <div className="flex flex-col gap-2">
        <Label htmlFor={id}>
          {label}
          {required ? (
            <span aria-hidden className="text-destructive">
              *
            </span>
          ) : null}
        </Label>
        {control}
        <FieldMessages id={messagesId} errors={errors} />
      </div>
    ),
  }
}

/** A one-line text field of the form it sits in. */
export function TextField({ id, label, required, ...props }: ControlProps<React.ComponentProps<'input'>>) {
  const { control, frame } = useTextField({ id, label, required })
  return frame(<Input {...props} {...control} />)
}

/** A multi-line text field of the form it sits in. */
export function TextareaField({
  id,
  label,
  required,
  ...props
}: ControlProps<React.ComponentProps<'textarea'>>) {
  const { control, frame } = useTextField({ id, label, required })
  return frame(<Textarea {...props} {...control} />)
}
