import { useTranslation } from 'react-i18next'
import { IconPicker } from '@/components/flow-icons/IconPicker'
import { Checkbox } from '@/components/ui/checkbox'
import { FieldMessages } from '@/components/ui/field-messages'
import { Input } from '@/components/ui/input'
import { Label } from '@/components/ui/label'
import { Textarea } from '@/components/ui/textarea'
import type { FlowForm } from './useFlowForm'

/** Name, description, icon and (for workspace managers) the billing flag of a flow. */
export function FlowFormFields({
  form,
  busy,
  withFree,
}: {
  form: FlowForm
  busy: boolean
  withFree: boolean
}) {
  const { t } = useTranslation()
  return (
    <div className="flex flex-col gap-4">
      <form.Field name="name">
        {(field) => (
          <div className="flex flex-col gap-2">
            <Label htmlFor="flow-name">
              {t('flows.form.name')}
              <span aria-hidden className="text-destructive">
                *
              </span>
            </Label>
            <Input
              id="flow-name"
              autoFocus
              required
              value={field.state.value}
              placeholder={t('flows.form.namePlaceholder')}
              aria-invalid={field.state.meta.errors.length > 0 || undefined}
              aria-describedby="flow-name-errors"
              onBlur={field.handleBlur}
              onChange={(event) => field.handleChange(event.target.value)}
            />
            <FieldMessages id="flow-name-errors" errors={field.state.meta.errors} />
          </div>
        )}
      </form.Field>
      <form.Field name="description">
        {(field) => (
          <div className="flex flex-col gap-2">
            <Label htmlFor="flow-description">{t('flows.form.description')}</Label>
            <Textarea
              id="flow-description"
              rows={3}
              value={field.state.value}
              placeholder={t('flows.form.descriptionPlaceholder')}
              aria-invalid={field.state.meta.errors.length > 0 || undefined}
              aria-describedby="flow-description-errors"
              onBlur={field.handleBlur}
              onChange={(event) => field.handleChange(event.target.value)}
            />
            <FieldMessages id="flow-description-errors" errors={field.state.meta.errors} />
          </div>
        )}
      </form.Field>
      <form.Field name="icon">
        {(field) => (
          <div className="flex flex-col gap-2">
            <Label>{t('flows.form.icon')}</Label>
            <IconPicker value={field.state.value} disabled={busy} onChange={(id) => field.handleChange(id)} />
          </div>
        )}
      </form.Field>
      {withFree ? (
        <form.Field name="free">
          {(field) => (
            <div className="flex items-center gap-2">
              <Checkbox
                id="flow-free"
                checked={field.state.value}
                disabled={busy}
                onCheckedChange={(checked) => field.handleChange(checked === true)}
              />
              <Label htmlFor="flow-free" className="font-normal">
                {t('flows.form.free')}
              </Label>
            </div>
          )}
        </form.Field>
      ) : null}
    </div>
  )
}
